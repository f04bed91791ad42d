#pragma once

// Which sanitizer this build carries. GCC says so through predefined macros,
// clang (before version 17) only through __has_feature, so code asks here.

#if defined(__SANITIZE_ADDRESS__)
#define LH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LH_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define LH_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LH_THREAD_SANITIZER 1
#endif
#endif
