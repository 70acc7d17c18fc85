#pragma once

// Whether this build checks memory with the address sanitizer. GCC says so with a macro of its own,
// Clang through a feature test. The stores that keep objects aside for reuse (the block pools, the
// freed fields) step out of its way there: an object inside a block of theirs is invisible to it,
// a use after free as much as a leak.

namespace zyl {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddress_Sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddress_Sanitizer = true;
#else
inline constexpr bool kAddress_Sanitizer = false;
#endif
#else
inline constexpr bool kAddress_Sanitizer = false;
#endif

}  // namespace zyl
