# Copies the asset pack and the fonts into the site and writes the lists the page reads:
# assets/index.txt (one asset file a line) and fonts/index.txt ("NAME FILE" a line).
file(GLOB files RELATIVE ${ASSETS} ${ASSETS}/*)
list(SORT files)
set(index "")
foreach(f IN LISTS files)
  # The build's own stamps (".stamp") are not the pack's.
  if(NOT IS_DIRECTORY ${ASSETS}/${f} AND NOT f MATCHES "^[.]")
    file(COPY_FILE ${ASSETS}/${f} ${SITE}/assets/${f} ONLY_IF_DIFFERENT)
    string(APPEND index "${f}\n")
  endif()
endforeach()
file(WRITE ${SITE}/assets/index.txt.new "${index}")
file(COPY_FILE ${SITE}/assets/index.txt.new ${SITE}/assets/index.txt ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/assets/index.txt.new)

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
