# The files the game reads besides its own executable, laid out in the build
# folder as they are after installing, so the built game runs as it is:
#   demo/<title>.ogg     the demo songs, rendered by beatclimb-synth
#   fonts/DejaVuSans.ttf the UI's typeface, copied from the system
# (installed, the same two folders sit in share/beatclimb; see Install.cmake).

# The synthesiser's titles (beatclimb-synth --list-demos); the demo song test
# fails when the two lists part.
set(BEATCLIMB_DEMO_TITLES "Neon Stairs" "Paper Lanterns" "Pixel Harbour" "Velvet Highway")
set(BEATCLIMB_DEMO_DIR "${PROJECT_BINARY_DIR}/demo")

set(BEATCLIMB_DEMO_SONGS "")
foreach(title IN LISTS BEATCLIMB_DEMO_TITLES)
  set(song "${BEATCLIMB_DEMO_DIR}/${title}.ogg")
  # Each song is its own output, so they render in parallel and only again
  # when the synthesiser changes.
  add_custom_command(OUTPUT "${song}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${BEATCLIMB_DEMO_DIR}"
    COMMAND beatclimb-synth --demo "${title}" "${song}"
    DEPENDS beatclimb-synth
    COMMENT "Rendering the demo song ${title}"
    VERBATIM)
  list(APPEND BEATCLIMB_DEMO_SONGS "${song}")
endforeach()
add_custom_target(beatclimb_demo_songs DEPENDS ${BEATCLIMB_DEMO_SONGS})
add_dependencies(beatclimb beatclimb_demo_songs)

# The font comes from the fonts-dejavu-core package (tools/deps.sh) or
# wherever another distribution keeps it. Without it the game still runs,
# with no text, so a missing font is a warning and not an error.
find_file(BEATCLIMB_FONT DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/dejavu-sans-fonts /usr/share/fonts/dejavu
        /usr/share/fonts/TTF /usr/local/share/fonts
  NO_DEFAULT_PATH)
find_file(BEATCLIMB_FONT_LICENSE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH)
if(BEATCLIMB_FONT)
  configure_file("${BEATCLIMB_FONT}" "${PROJECT_BINARY_DIR}/fonts/DejaVuSans.ttf" COPYONLY)
else()
  message(WARNING "DejaVuSans.ttf not found (install fonts-dejavu-core): the game will show no text")
endif()
