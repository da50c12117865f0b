# Writes the asset pack into the site as one archive, assets/pack.bin, and copies the fonts
# with their list, fonts/index.txt ("NAME FILE" a line). One archive because the page
# fetches it before the app starts, and one request takes a tenth of the time of one
# request a file. The archive is a text index then the files' bytes one after another:
#   primer-pack 1\n  then "SIZE NAME\n" a file, in order  then \n  then the bytes
file(GLOB files RELATIVE ${ASSETS} ${ASSETS}/*)
list(SORT files)
set(index "primer-pack 1\n")
set(parts "")
foreach(f IN LISTS files)
  # The build's own stamps (".stamp") are not the pack's.
  if(NOT IS_DIRECTORY ${ASSETS}/${f} AND NOT f MATCHES "^[.]")
    if(f MATCHES "\n")
      message(FATAL_ERROR "asset file name with a line break: ${f}")
    endif()
    file(SIZE ${ASSETS}/${f} size)
    string(APPEND index "${size} ${f}\n")
    list(APPEND parts ${ASSETS}/${f})
  endif()
endforeach()
string(APPEND index "\n")
file(MAKE_DIRECTORY ${SITE}/assets)
# What an earlier build left there (the pack's files one by one) is no longer the site's.
file(GLOB stale ${SITE}/assets/*)
list(REMOVE_ITEM stale ${SITE}/assets/pack.bin)
if(stale)
  file(REMOVE_RECURSE ${stale})
endif()
file(WRITE ${SITE}/assets/pack.index "${index}")
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${SITE}/assets/pack.index ${parts}
                OUTPUT_FILE ${SITE}/assets/pack.bin.new RESULT_VARIABLE failed)
file(REMOVE ${SITE}/assets/pack.index)
if(failed)
  message(FATAL_ERROR "cannot write ${SITE}/assets/pack.bin")
endif()
file(COPY_FILE ${SITE}/assets/pack.bin.new ${SITE}/assets/pack.bin ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/assets/pack.bin.new)

set(fonts "")
foreach(pair IN LISTS FONTS)
  string(FIND "${pair}" "=" at)
  string(SUBSTRING "${pair}" 0 ${at} name)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${pair}" ${from} -1 path)
  get_filename_component(file ${path} NAME)
  file(COPY_FILE ${path} ${SITE}/fonts/${file} ONLY_IF_DIFFERENT)
  string(APPEND fonts "${name} ${file}\n")
endforeach()
file(WRITE ${SITE}/fonts/index.txt "${fonts}")
# An icon of its own, so that a browser asking for one gets no error.
file(TOUCH ${SITE}/favicon.ico)
