# Warnings for the project's own code. Third-party headers (Qt, FFmpeg, GoogleTest) are system
# includes, so they never trip these. The project's scripts and CI turn them into errors with
# CELWRIGHT_WERROR; a user's or a distribution's build with another compiler only sees them.

add_library(celwright_warnings INTERFACE)
target_compile_options(celwright_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wimplicit-fallthrough $<$<BOOL:${CELWRIGHT_WERROR}>:-Werror>)

# g++ 12 at -O3 reports -Wrestrict inside libstdc++ for "literal" + std::string (GCC bug 105329,
# fixed in 13), wherever such a concatenation is inlined; the warning says nothing of our code there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(celwright_warnings INTERFACE -Wno-restrict)
endif()
