# Installs the desktop entry with Exec and TryExec naming the program by its installed path:
# a menu started before the install (the session of a teacher who just ran scripts/install.sh)
# has a PATH without ~/.local/bin until the next login, and would hide an entry of the bare
# name or fail to start it. A path that a desktop entry cannot hold (bytes that are not UTF-8,
# control characters) keeps the bare name, which works once the folder is on PATH.
# Run at install time with PELIZO_DESKTOP_SOURCE (the entry as shipped), PELIZO_DESKTOP_DIR and
# PELIZO_BIN_DIR (absolute, or relative to the install prefix) set.

foreach(dir PELIZO_DESKTOP_DIR PELIZO_BIN_DIR)
    if(NOT IS_ABSOLUTE "${${dir}}")
        set(${dir} "${CMAKE_INSTALL_PREFIX}/${${dir}}")
    endif()
endforeach()
set(pelizo_program "${PELIZO_BIN_DIR}/pelizo")

# UTF-8 without control characters: printable ASCII, or a lead byte and its continuation bytes.
string(ASCII 128 byte80)
string(ASCII 191 byteBF)
string(ASCII 194 byteC2)
string(ASCII 223 byteDF)
string(ASCII 224 byteE0)
string(ASCII 239 byteEF)
string(ASCII 240 byteF0)
string(ASCII 244 byteF4)
set(tail "[${byte80}-${byteBF}]")
set(character "[ -~]|[${byteC2}-${byteDF}]${tail}|[${byteE0}-${byteEF}]${tail}${tail}")
string(APPEND character "|[${byteF0}-${byteF4}]${tail}${tail}${tail}")

if(pelizo_program MATCHES "^(${character})+$")
    # The string escape of every value comes first, so a backslash is doubled last of all.
    set(try_exec "${pelizo_program}")
    string(REPLACE "\\" "\\\\" try_exec "${try_exec}")
    # An argument with a reserved character is quoted, its ", `, $ and \ escaped inside.
    set(exec "${pelizo_program}")
    if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
        set(exec "\"${exec}\"")
    endif()
    string(REPLACE "\\" "\\\\" exec "${exec}")
    # A literal % is doubled, apart from the field codes there are none.
    string(REPLACE "%" "%%" exec "${exec}")
else()
    set(try_exec pelizo)
    set(exec pelizo)
    message(STATUS "The desktop entry names the program 'pelizo': a desktop entry cannot hold "
                   "the path ${pelizo_program}")
endif()

file(READ "${PELIZO_DESKTOP_SOURCE}" entry)
string(REPLACE "\nExec=pelizo\n" "\nExec=${exec}\n" entry "${entry}")
string(REPLACE "\nTryExec=pelizo\n" "\nTryExec=${try_exec}\n" entry "${entry}")
get_filename_component(pelizo_entry_name "${PELIZO_DESKTOP_SOURCE}" NAME)
set(pelizo_entry "$ENV{DESTDIR}${PELIZO_DESKTOP_DIR}/${pelizo_entry_name}")
message(STATUS "Installing: ${pelizo_entry}")
file(MAKE_DIRECTORY "$ENV{DESTDIR}${PELIZO_DESKTOP_DIR}")
file(WRITE "${pelizo_entry}" "${entry}")
file(CHMOD "${pelizo_entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${pelizo_entry}")
