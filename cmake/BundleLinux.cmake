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
#   Linux/licenses/                  the licence of every library above, from its Debian package, the
#                                    common licence texts they refer to, the list LIBRARIES.txt, and
#                                    how to replace an LGPL library (LIESMICH.txt, README.txt)
#
# ICU's data library is rebuilt with only the data the player can use (see icuDataFor below).
#
# Run as a script: cmake -DPLAYER= -DSONVEK= -DOUT= -DQXCB= -DQTBASE_DE= -DPATCHELF= -DSTRIP= -DOBJDUMP= -DREPORT=
#                        -DICUPKG= -DGENCCODE= -DCXX= -P BundleLinux.cmake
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

foreach(var PLAYER SONVEK OUT QXCB QTBASE_DE PATCHELF STRIP OBJDUMP REPORT ICUPKG GENCCODE CXX)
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

# ICU's data (Debian ships it only inside libicudata, 30 MB of it) filtered to what Qt asks ICU for in
# the player: collation of every language (names sort as the user's language sorts them), the locale
# tree's root, German and English, normalization, properties and the converters' alias table. Left out:
# the converters themselves (the player decodes UTF-8 and Windows-1252 on its own), break iterators
# with their dictionaries, names of languages, regions, currencies, units and time zones,
# transliteration, spelled-out numbers, character names and the other locales' formats.
function(icuDataFor library target)
  set(work "${OUT}.icu")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/in" "${work}/out")
  execute_process(COMMAND "${OBJDUMP}" -T -h "${library}" OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  if(NOT dump MATCHES "\n *[0-9]+ +\.rodata +[0-9a-f]+ +([0-9a-f]+) +[0-9a-f]+ +([0-9a-f]+)")
    message(FATAL_ERROR "BundleLinux: no .rodata in ${library}")
  endif()
  set(vma "0x${CMAKE_MATCH_1}")
  set(offset "0x${CMAKE_MATCH_2}")
  if(NOT dump MATCHES "\n([0-9a-f]+) g +DO \.rodata\t([0-9a-f]+) +(icudt([0-9]+))_dat")
    message(FATAL_ERROR "BundleLinux: no ICU data in ${library}")
  endif()
  set(address "0x${CMAKE_MATCH_1}")
  set(size "0x${CMAKE_MATCH_2}")
  set(entry "${CMAKE_MATCH_3}")
  math(EXPR skip "${address} - ${vma} + ${offset}")
  math(EXPR count "${size}")
  execute_process(COMMAND dd "if=${library}" "of=${work}/in/${entry}l.dat" iflag=skip_bytes,count_bytes
                          "skip=${skip}" "count=${count}" status=none COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${ICUPKG}" -l "${work}/in/${entry}l.dat" OUTPUT_VARIABLE items COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" items "${items}")
  set(drop "")
  foreach(item IN LISTS items)
    if(item MATCHES "^(brkitr|lang|region|unit|zone|curr|rbnf|translit)/" OR item MATCHES "\\.(cnv|spp|cfu)$"
       OR item STREQUAL "unames.icu"
       OR (item MATCHES "^[a-z][a-z][a-z]?(_[A-Za-z0-9_]+)?\\.res$" AND NOT item MATCHES "^(de|en)(_[A-Za-z0-9_]+)?\\.res$"))
      string(APPEND drop "${item}\n")
    endif()
  endforeach()
  file(WRITE "${work}/drop.txt" "${drop}")
  execute_process(COMMAND "${ICUPKG}" -r "${work}/drop.txt" "${work}/in/${entry}l.dat" "${work}/out/${entry}l.dat"
                  COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND "${GENCCODE}" -a gcc -e "${entry}" -d "${work}" "${work}/out/${entry}l.dat"
                  COMMAND_ERROR_IS_FATAL ANY)
  get_filename_component(soname "${library}" NAME)
  execute_process(COMMAND "${CXX}" -shared -nostdlib -x assembler-with-cpp "${work}/${entry}l_dat.S"
                          "-Wl,-soname,${soname}" -Wl,-z,noexecstack -o "${target}" COMMAND_ERROR_IS_FATAL ANY)
  # A library is loaded, not run: the modes of the one it replaces.
  file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  file(REMOVE_RECURSE "${work}")
endfunction()

set(elves "${OUT}/kavilo" "${OUT}/Sonvek.dll" "${OUT}/plugins/platforms/libqxcb.so")
foreach(library IN LISTS libraries)
  get_filename_component(name "${library}" NAME)
  if(name MATCHES "^libicudata\\.so")
    icuDataFor("${library}" "${OUT}/lib/${name}")
  else()
    file(COPY_FILE "${library}" "${OUT}/lib/${name}")
  endif()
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

# The licence of every library that travels with the player, from the Debian package it comes from. A
# library whose package or licence cannot be found stops the build: it must not go onto a disc without.
file(MAKE_DIRECTORY "${OUT}/licenses")
set(index "# Bibliothek / library    Debian-Paket / package    Version    Lizenz / licence\n")
set(common "")
set(bundled ${libraries} "${QXCB}" "${QTBASE_DE}" /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
foreach(file IN LISTS bundled)
  get_filename_component(name "${file}" NAME)
  get_filename_component(real "${file}" REALPATH)
  set(package "")
  foreach(candidate "${file}" "${real}")
    # Debian 12 lists some libraries under /lib, some under /usr/lib.
    string(REGEX REPLACE "^/usr/" "/" short "${candidate}")
    foreach(path "${candidate}" "${short}" "/usr${short}")
      if(NOT package)
        execute_process(COMMAND dpkg-query -S "${path}" OUTPUT_VARIABLE found RESULT_VARIABLE rc ERROR_QUIET)
        if(rc EQUAL 0 AND found MATCHES "^([^:, ]+)")
          set(package "${CMAKE_MATCH_1}")
        endif()
      endif()
    endforeach()
  endforeach()
  if(NOT package)
    message(FATAL_ERROR "BundleLinux: no Debian package owns ${file}; its licence is unknown")
  endif()
  set(copyright "/usr/share/doc/${package}/copyright")
  if(NOT EXISTS "${copyright}")
    message(FATAL_ERROR "BundleLinux: ${package} (for ${name}) has no ${copyright}")
  endif()
  execute_process(COMMAND dpkg-query -W -f=\${Version} "${package}" OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  file(COPY_FILE "${copyright}" "${OUT}/licenses/${package}.txt")
  file(READ "${copyright}" text)
  string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+_-]+" refs "${text}")
  list(APPEND common ${refs})
  if(name MATCHES "\\.ttf$")
    set(name "fonts/ (${package})")
  endif()
  set(remark "")
  if(name MATCHES "^libicudata")
    set(remark "    gefiltert: nur die Daten, die der Player braucht / filtered: only the data the player needs")
  endif()
  string(APPEND index "${name}    ${package}    ${version}    licenses/${package}.txt${remark}\n")
endforeach()
list(REMOVE_DUPLICATES common)
foreach(ref IN LISTS common)
  string(REGEX REPLACE "[.]$" "" ref "${ref}")
  get_filename_component(licence "${ref}" NAME)
  if(EXISTS "${ref}" AND NOT IS_DIRECTORY "${ref}")
    file(COPY_FILE "${ref}" "${OUT}/licenses/${licence}.txt")
  endif()
endforeach()
file(WRITE "${OUT}/licenses/LIBRARIES.txt" "${index}")
file(WRITE "${OUT}/licenses/LIESMICH.txt"
"Bibliotheken des Linux-Players
==============================

Der Linux-Player (Linux/kavilo) bringt die Bibliotheken mit, die einem Linux-Desktop ohne Qt 6 fehlen
können. Jede steht in LIBRARIES.txt mit dem Debian-Paket, aus dem sie stammt, dessen Version und der
Datei mit ihrer Lizenz; Lizenztexte, auf die diese Dateien verweisen (etwa LGPL-3), liegen daneben.

Eine Bibliothek unter der LGPL (Qt und andere) durch eine eigene Fassung ersetzen:
1. Den Ordner Linux/ vom Datenträger auf die Festplatte kopieren.
2. Die Datei gleichen Namens in Linux/lib/ durch die eigene, dazu passende Fassung ersetzen
   (Qt: dieselbe Hauptversion, z. B. libQt6Core.so.6).
3. Linux/kavilo aus dem kopierten Ordner starten, mit dem Ordner des Datenträgers als Argument:
   ./kavilo /media/DATENTRAEGER
Der Player findet seine Bibliotheken über $ORIGIN/lib, also immer im Ordner neben ihm.

Den Quelltext jeder Bibliothek gibt Debian heraus: apt-get source PAKET=VERSION (siehe LIBRARIES.txt),
oder https://sources.debian.org/.
")
file(WRITE "${OUT}/licenses/README.txt"
"Libraries of the Linux player
=============================

The Linux player (Linux/kavilo) carries the libraries a Linux desktop without Qt 6 may lack. Each is
listed in LIBRARIES.txt with the Debian package it comes from, that package's version and the file
holding its licence; licence texts those files refer to (such as LGPL-3) are beside them.

To replace a library under the LGPL (Qt and others) with a version of your own:
1. Copy the folder Linux/ from the disc to a hard disk.
2. Replace the file of the same name in Linux/lib/ with your own, compatible version
   (Qt: the same major version, e.g. libQt6Core.so.6).
3. Start Linux/kavilo from the copied folder with the disc's folder as its argument:
   ./kavilo /media/DISC
The player finds its libraries through $ORIGIN/lib, that is always in the folder beside it.

Debian publishes the source of every library: apt-get source PACKAGE=VERSION (see LIBRARIES.txt), or
https://sources.debian.org/.
")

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
