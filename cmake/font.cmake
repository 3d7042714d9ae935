# Placeholder: sets FONT_SOURCE and FONT_INCLUDE_DIR for the embedded text font.
set(FONT_SOURCE "")
set(FONT_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
