cmake_minimum_required(VERSION 3.25)
# Copies data/ into the program folder. The program's own files (templates,
# help, explanations) follow the source tree; files the operator's work
# replaces (the working cut-file set) are only put there when missing, so a
# rebuild never throws away a cut the operator generated.
include(${CMAKE_CURRENT_LIST_DIR}/OperatorFiles.cmake)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  get_filename_component(name ${f} NAME)
  if(name IN_LIST WB_OPERATOR_FILES AND EXISTS ${DST}/${f})
    continue()
  endif()
  get_filename_component(dir ${DST}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SRC}/${f} ${DST}/${f} ONLY_IF_DIFFERENT)
endforeach()
