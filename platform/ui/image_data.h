#pragma once

// Private to platform/ui: what a graphic holds.

#include <QImage>

namespace zyl::platform {

struct ImageData {
  QImage image;
};

}  // namespace zyl::platform
