#pragma once

// The preparation generation (see prepare_cache.h): every change of what logical tables and
// connections resolve to moves it on, and with it every remembered preparation is forgotten.

#include <cstdint>

namespace zyl {

void Bump_Prepare_Generation();
std::uint64_t Prepare_Generation();

}  // namespace zyl
