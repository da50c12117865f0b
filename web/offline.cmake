# Makes the site installable and usable offline, as the last step of its build: the web app
# manifest and icons beside the page, and sw.js listing every file of the site under a
# version that is the hash of their contents, so any change of the page, the module or the
# pack makes a new version.
#   cmake -DSITE=DIR -DSOURCE=web -DICONS=DIR -P offline.cmake
file(MAKE_DIRECTORY ${SITE}/icons)
foreach(side 192 512)
  file(COPY_FILE ${ICONS}/icon-${side}.png ${SITE}/icons/icon-${side}.png ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest ONLY_IF_DIFFERENT)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
list(SORT files)
set(sums "")
set(listed "  \"./\",\n")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  string(APPEND listed "  \"${f}\",\n")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES "${listed}")
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js.new @ONLY)
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
