#pragma once
// A box of walkable ground in its object's space: its top face is walked on, its sides
// are walls. A box of height 0 is a flat plane.
#include "platform/core/FieldList.h"
#include "platform/core/Vector3.h"

namespace sj {

struct NavBox {
    Vector3 center;
    Vector3 size{1, 1, 1};

    static void DescribeFields(FieldList<NavBox>& f) {
        f.field("center", &NavBox::center).field("size", &NavBox::size);
    }
};

}  // namespace sj
