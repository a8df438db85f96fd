#pragma once

#include <QString>

#include "Scenario.h"

namespace tableserver {

// A frame in one readable line: the header fields, then every run of non-zero body bytes with its
// offset, in hex and, when most of it reads as GBK text, as text. For example:
// code 18 a=0 seat=0 b=0 v=0,0,0,256 token=0x0000 | @16 64 65 6d 6f "demo"
QString DescribeFrame(const Frame& frame);

} // namespace tableserver
