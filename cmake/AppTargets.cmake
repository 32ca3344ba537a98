# Helpers that gather a folder's sources by glob, so that adding a file needs no CMake edit.

function(app_glob_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Generates C++ from every .proto in a folder into its own library target.
function(app_proto_library name dir)
  file(GLOB protos CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.proto)
  if(NOT protos)
    return()
  endif()
  set(gen_dir ${CMAKE_BINARY_DIR}/generated/${dir})
  file(MAKE_DIRECTORY ${gen_dir})
  set(srcs)
  foreach(proto IN LISTS protos)
    get_filename_component(stem ${proto} NAME_WE)
    set(cc ${gen_dir}/${stem}.pb.cc)
    set(h ${gen_dir}/${stem}.pb.h)
    add_custom_command(
      OUTPUT ${cc} ${h}
      COMMAND protobuf::protoc --cpp_out=${gen_dir} -I ${CMAKE_SOURCE_DIR}/${dir} ${proto}
      DEPENDS ${proto} protobuf::protoc
      COMMENT "protoc ${stem}.proto")
    list(APPEND srcs ${cc})
  endforeach()
  add_library(${name} ${srcs})
  target_include_directories(${name} PUBLIC ${gen_dir})
  target_link_libraries(${name} PUBLIC protobuf::libprotobuf)
  target_compile_options(${name} PRIVATE -w)
endfunction()

# Precompiles the headers nearly every source of a target includes, directly or through ours: parsing them was most
# of a small source's compile. Only the toolchain's and the packages' headers go in, so a change of ours rebuilds no
# precompiled header, and every source still compiles without them (APP_PCH=OFF). `REUSE_FROM other` takes
# another target's precompiled header instead of making one.
set(APP_PCH_STD_HEADERS <algorithm> <chrono> <cmath> <cstdint> <functional> <map> <memory> <mutex> <optional> <set>
    <string> <unordered_map> <variant> <vector>)
function(app_precompile_headers target)
  if(NOT APP_PCH)
    return()
  endif()
  if(ARGV1 STREQUAL "REUSE_FROM")
    target_precompile_headers(${target} REUSE_FROM ${ARGV2})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
  # The compiler cache hashes the precompiled header it is told of in the preprocessed text.
  if(CCACHE_PROGRAM)
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()
