# Writes the desktop entry of one program into the program folder being
# installed, naming that folder. In: WB_PROGRAM, WB_TEMPLATE.

# A menu starts programs from anywhere: the entry needs the full path.
set(folder "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH folder NORMALIZE)
# Exec holds the path in double quotes, with " ` $ and \ escaped by a
# backslash inside them; as a string value every backslash is then doubled,
# and a % stands for itself only as %%.
set(exec "${folder}/${WB_PROGRAM}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "\"" "\\\"" exec "${exec}")
string(REPLACE "`" "\\`" exec "${exec}")
string(REPLACE "$" "\\$" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(WB_EXEC "\"${exec}\"")
string(REPLACE "\\" "\\\\" WB_FOLDER "${folder}")
set(entry "$ENV{DESTDIR}${folder}/${WB_PROGRAM}.desktop")
message(STATUS "Writing: ${entry}")
configure_file("${WB_TEMPLATE}" "${entry}" @ONLY)
