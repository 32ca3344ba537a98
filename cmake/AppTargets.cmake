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
