# The AppStream metadata, written from assets/org.korvex.baseball.metainfo.xml.in.
# Its screenshots are files of assets/screenshots/; AppStream takes a
# screenshot only by a web address, so they are named where whoever publishes
# the game serves that folder (KORVEX_SCREENSHOTS_URL, ending in "/"), and
# left out without one rather than named at an address that does not exist.
set(KORVEX_SCREENSHOTS_URL "" CACHE STRING
  "The web address assets/screenshots/ is served at (https://.../), for the AppStream metadata")

# Writes the metadata to `output`, its screenshots at `url` (none when empty).
function(korvex_metainfo output url)
  set(KORVEX_SCREENSHOTS "")
  if(url)
    string(CONCAT KORVEX_SCREENSHOTS
      "  <screenshots>\n"
      "    <screenshot type=\"default\">\n"
      "      <caption>The ball park under the scoreboard, a pitch on its way</caption>\n"
      "      <image type=\"source\" width=\"1600\" height=\"1200\">${url}ball-park.png</image>\n"
      "    </screenshot>\n"
      "  </screenshots>\n")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/assets/org.korvex.baseball.metainfo.xml.in ${output} @ONLY)
endfunction()
