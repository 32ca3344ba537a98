# The subsystem folders form one library, appcore.
set(APP_SUBSYSTEM_DIRS foundation skin widgets net quote_protocol startup shell quotes charts stock_detail
    watchlist search web news f10 new_shares account me messages home)

app_glob_sources(APPCORE_SOURCES ${APP_SUBSYSTEM_DIRS})
if(APPCORE_SOURCES)
  add_library(appcore ${APPCORE_SOURCES})
  target_include_directories(appcore PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(appcore PRIVATE ${APP_WARNINGS})
  target_link_libraries(appcore PUBLIC platform SQLiteCpp ZLIB::ZLIB PkgConfig::MINIZIP PkgConfig::ICU OpenSSL::Crypto)
  find_package(LibXml2 REQUIRED)
  target_link_libraries(appcore PRIVATE LibXml2::LibXml2)
  foreach(p quote_proto messages_proto)
    if(TARGET ${p})
      target_link_libraries(appcore PUBLIC ${p})
    endif()
  endforeach()
endif()
