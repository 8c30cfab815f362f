#pragma once
// One entry of the table of names of an enumeration that scene files write by name
// rather than by number. Shared by the UI and media codecs, so a file may use both.
namespace sj {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

}  // namespace sj
