# Warnings for the project's own code. Third-party headers (Qt, FFmpeg, GoogleTest) are system
# includes, so they never trip these. The project's scripts and CI turn them into errors with
# CELWRIGHT_WERROR; a user's or a distribution's build with another compiler only sees them.

add_library(celwright_warnings INTERFACE)
target_compile_options(celwright_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wimplicit-fallthrough $<$<BOOL:${CELWRIGHT_WERROR}>:-Werror>)
