# cmake --install build/release --prefix ~/.local puts the game where a
# desktop finds it:
#   bin/beatclimb
#   share/beatclimb/demo/*.ogg, share/beatclimb/fonts/DejaVuSans.ttf
#   share/applications/beatclimb.desktop
#   share/icons/hicolor/scalable/apps/beatclimb.svg
# The folders are fixed, not GNUInstallDirs' variables: the game finds its
# files from its own location as ../share/beatclimb (app/DemoSongs.h), so the
# two must not move apart.

install(TARGETS beatclimb RUNTIME DESTINATION bin)
install(FILES ${BEATCLIMB_DEMO_SONGS} DESTINATION share/beatclimb/demo)
if(BEATCLIMB_FONT)
  install(FILES "${BEATCLIMB_FONT}" DESTINATION share/beatclimb/fonts RENAME DejaVuSans.ttf)
  # Its licence asks for the notice to go with every copy.
  if(BEATCLIMB_FONT_LICENSE)
    install(FILES "${BEATCLIMB_FONT_LICENSE}" DESTINATION share/beatclimb/fonts RENAME DejaVuSans-LICENSE.txt)
  endif()
endif()
install(FILES "${PROJECT_SOURCE_DIR}/desktop/beatclimb.desktop" DESTINATION share/applications)
install(FILES "${PROJECT_SOURCE_DIR}/desktop/beatclimb.svg" DESTINATION share/icons/hicolor/scalable/apps)
