# Lays out the Linux player with what a desktop cannot be expected to have, so that a disc plays where
# Qt 6 is not installed:
#
#   Linux/kavilo                     the player, finding its libraries through $ORIGIN
#   Linux/Sonvek.dll                 its audio library
#   Linux/lib/                       Qt, ICU, libjpeg and the rest of what the player and its platform
#                                    plugin need beyond the desktop's base (the exclude list below)
#   Linux/plugins/platforms/         the xcb platform plugin;  Linux/qt.conf points Qt at it
#   Linux/fonts/                     the fonts the forms are drawn with, and their licences
#   Linux/translations/              Qt's German texts
#
# Run as a script: cmake -DPLAYER= -DSONVEK= -DOUT= -DQXCB= -DQTBASE_DE= -DPATCHELF= -DSTRIP= -DOBJDUMP= -DREPORT=
#                        -P BundleLinux.cmake
cmake_minimum_required(VERSION 3.25)

# The base every desktop has, after the exclude list of portable Linux applications: the C library and
# its loader, the C++ runtime, X11 and xcb, OpenGL, fontconfig and freetype, GLib; also what these
# bring along and must match the system's (sound, D-Bus, the graphics driver stack).
set(base
  "^ld-linux.*" "^libc\\.so" "^libm\\.so" "^libdl\\.so" "^libpthread\\.so" "^librt\\.so" "^libresolv\\.so"
  "^libanl\\.so" "^libutil\\.so" "^libmvec\\.so" "^libnss_" "^libBrokenLocale\\.so" "^libthread_db\\.so"
  "^libstdc\\+\\+\\.so" "^libgcc_s\\.so"
  "^libX11\\.so" "^libX11-xcb\\.so" "^libxcb\\.so" "^libXau\\.so" "^libXdmcp\\.so" "^libXext\\.so" "^libXrender\\.so"
  "^libICE\\.so" "^libSM\\.so"
  "^libGL\\.so" "^libGLX\\.so" "^libGLdispatch\\.so" "^libOpenGL\\.so" "^libEGL\\.so" "^libgbm\\.so" "^libdrm\\.so"
  "^libglapi\\.so" "^libvulkan\\.so"
  "^libfontconfig\\.so" "^libfreetype\\.so" "^libharfbuzz\\.so" "^libexpat\\.so" "^libz\\.so"
  "^libglib-2\\.0\\.so" "^libgobject-2\\.0\\.so" "^libgio-2\\.0\\.so" "^libgmodule-2\\.0\\.so" "^libgthread-2\\.0\\.so"
  "^libffi\\.so" "^libpcre2-8\\.so" "^libmount\\.so" "^libblkid\\.so" "^libselinux\\.so" "^libuuid\\.so"
  "^libdbus-1\\.so" "^libsystemd\\.so" "^libudev\\.so" "^libasound\\.so" "^libcom_err\\.so" "^libgpg-error\\.so"
  "^libgcrypt\\.so" "^liblzma\\.so" "^libzstd\\.so" "^liblz4\\.so" "^libcap\\.so"
  # sanitizer runtimes of a test build are never shipped
  "^libasan\\.so" "^libubsan\\.so"
)

foreach(var PLAYER SONVEK OUT QXCB QTBASE_DE PATCHELF STRIP OBJDUMP REPORT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "BundleLinux: ${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/lib" "${OUT}/plugins/platforms" "${OUT}/fonts" "${OUT}/translations")
file(COPY_FILE "${PLAYER}" "${OUT}/kavilo")
# The Linux audio library beside its player; the disc root's Sonvek.dll is the Windows one.
file(COPY_FILE "${SONVEK}" "${OUT}/Sonvek.dll")
# A library is loaded, not run.
file(CHMOD "${OUT}/Sonvek.dll" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY_FILE "${QXCB}" "${OUT}/plugins/platforms/libqxcb.so")

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${OUT}/kavilo"
  MODULES "${OUT}/plugins/platforms/libqxcb.so"
  RESOLVED_DEPENDENCIES_VAR libraries
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  PRE_EXCLUDE_REGEXES ${base})
if(unresolved)
  message(FATAL_ERROR "BundleLinux: libraries not found: ${unresolved}")
endif()

set(elves "${OUT}/kavilo" "${OUT}/Sonvek.dll" "${OUT}/plugins/platforms/libqxcb.so")
foreach(library IN LISTS libraries)
  get_filename_component(name "${library}" NAME)
  file(COPY_FILE "${library}" "${OUT}/lib/${name}")
  list(APPEND elves "${OUT}/lib/${name}")
endforeach()

foreach(elf IN LISTS elves)
  execute_process(COMMAND "${STRIP}" --strip-unneeded "${elf}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
execute_process(COMMAND "${PATCHELF}" --set-rpath "$ORIGIN/lib" "${OUT}/kavilo" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${PATCHELF}" --set-rpath "$ORIGIN/../../lib" "${OUT}/plugins/platforms/libqxcb.so"
                COMMAND_ERROR_IS_FATAL ANY)
foreach(library IN LISTS libraries)
  get_filename_component(name "${library}" NAME)
  execute_process(COMMAND "${PATCHELF}" --set-rpath "$ORIGIN" "${OUT}/lib/${name}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

file(WRITE "${OUT}/qt.conf" "[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n")
file(COPY_FILE "${QTBASE_DE}" "${OUT}/translations/qtbase_de.qm")

foreach(font
    liberation/LiberationSans-Regular.ttf liberation/LiberationSans-Bold.ttf liberation/LiberationSans-Italic.ttf
    liberation/LiberationSans-BoldItalic.ttf liberation/LiberationSerif-Regular.ttf liberation/LiberationSerif-Bold.ttf
    liberation/LiberationMono-Regular.ttf liberation/LiberationMono-Bold.ttf
    dejavu/DejaVuSans.ttf dejavu/DejaVuSans-Bold.ttf dejavu/DejaVuSansMono.ttf dejavu/DejaVuSansMono-Bold.ttf)
  file(COPY "/usr/share/fonts/truetype/${font}" DESTINATION "${OUT}/fonts")
endforeach()
file(COPY_FILE /usr/share/doc/fonts-liberation/copyright "${OUT}/fonts/LICENSE-Liberation.txt")
file(COPY_FILE /usr/share/doc/fonts-dejavu-core/copyright "${OUT}/fonts/LICENSE-DejaVu.txt")

# What it weighs and the oldest C library it runs on.
set(bytes 0)
file(GLOB_RECURSE files "${OUT}/*")
foreach(f IN LISTS files)
  file(SIZE "${f}" size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
set(floor "0.0")
foreach(elf IN LISTS elves)
  execute_process(COMMAND "${OBJDUMP}" -T "${elf}" OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "GLIBC_[0-9]+\\.[0-9]+(\\.[0-9]+)?" versions "${symbols}")
  foreach(v IN LISTS versions)
    string(REPLACE "GLIBC_" "" v "${v}")
    if(v VERSION_GREATER floor)
      set(floor "${v}")
    endif()
  endforeach()
endforeach()
math(EXPR megabytes "${bytes} / 1048576")
list(LENGTH libraries count)
file(WRITE "${REPORT}" "libraries ${count}\nbytes ${bytes}\nglibc ${floor}\n")
message(STATUS "Linux player: ${count} libraries, ${megabytes} MB, needs glibc ${floor}")
