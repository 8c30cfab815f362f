#pragma once
// Makes the advertising layer's classes known to scene files.
namespace sj {
void registerAdsClasses();
}
