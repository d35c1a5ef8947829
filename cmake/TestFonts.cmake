# The tests' and benchmarks' own fontconfig configuration,
# <build>/test-fonts/fonts.conf (MERROWICK_TEST_FONTCONFIG): the staged
# resources' fonts folder and the font folders of the Debian packages below,
# with a cache folder in the build. Every package must be installed
# (scripts/debian-packages.txt lists them). The program itself keeps the
# user's fonts.
set(MERROWICK_TEST_FONT_PACKAGES fonts-dejavu-core fonts-liberation2 fonts-comic-neue)
set(MERROWICK_TEST_FONTCONFIG ${CMAKE_BINARY_DIR}/test-fonts/fonts.conf)
set(MERROWICK_TEST_FONT_CACHE ${CMAKE_BINARY_DIR}/test-fonts/cache)

set(folders "")
foreach(package IN LISTS MERROWICK_TEST_FONT_PACKAGES)
  execute_process(COMMAND dpkg-query -L ${package} OUTPUT_VARIABLE listed RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The tests' font set needs the Debian package ${package} (scripts/debian-packages.txt)")
  endif()
  string(REPLACE "\n" ";" listed "${listed}")
  set(found FALSE)
  foreach(path IN LISTS listed)
    if(path MATCHES "\\.(ttf|otf)$" AND EXISTS "${path}")
      get_filename_component(folder "${path}" DIRECTORY)
      list(APPEND folders "${folder}")
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "The Debian package ${package} installs no font file")
  endif()
endforeach()
list(REMOVE_DUPLICATES folders)
set(MERROWICK_TEST_FONT_DIRS "")
foreach(folder IN LISTS folders)
  string(APPEND MERROWICK_TEST_FONT_DIRS "  <dir>${folder}</dir>\n")
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/cmake/TestFonts.conf.in ${MERROWICK_TEST_FONTCONFIG} @ONLY)
