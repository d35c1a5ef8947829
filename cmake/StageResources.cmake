# cmake -DSOURCE=<repository resources> -DTARGET=<build resources>
#       -DPACKAGES=<font packages> -P StageResources.cmake
# Stages the resources folder the program and the tests read: the
# repository's files, plus, in fonts/, every substitute file that the
# substitution table names (taken from the installed font packages) and
# each package's copyright file, and the card faces that fonts/faces lists.
# No font file is kept in the repository.
file(REMOVE_RECURSE "${TARGET}")
file(COPY "${SOURCE}/" DESTINATION "${TARGET}")

file(STRINGS "${SOURCE}/fonts/substitutions" rows REGEX "^[^#]")
set(wanted "")
foreach(row IN LISTS rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(LENGTH fields count)
  if(count EQUAL 5)
    list(GET fields 4 file)
    string(REGEX REPLACE ":[0-9]+$" "" file "${file}")
    list(APPEND wanted "${file}")
  endif()
endforeach()
# The card faces that styles name.
file(STRINGS "${SOURCE}/fonts/faces" faces REGEX "^[^#]")
list(APPEND wanted ${faces})
list(REMOVE_DUPLICATES wanted)

file(GLOB_RECURSE installed /usr/share/fonts/*.ttf /usr/share/fonts/*.otf)
foreach(file IN LISTS wanted)
  set(found "")
  foreach(candidate IN LISTS installed)
    get_filename_component(name "${candidate}" NAME)
    if(name STREQUAL file)
      set(found "${candidate}")
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "The substitute font ${file} is not installed (scripts/debian-packages.txt lists its package)")
  endif()
  file(COPY "${found}" DESTINATION "${TARGET}/fonts")
endforeach()

foreach(package IN LISTS PACKAGES)
  set(copyright "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${copyright}")
    message(FATAL_ERROR "The copyright file of ${package} is missing")
  endif()
  configure_file("${copyright}" "${TARGET}/fonts/${package}.copyright" COPYONLY)
endforeach()
