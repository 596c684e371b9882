# Runs at install time (make install, cmake --install, cpack), when the prefix is known: the
# unit names the installed program, the configuration the installed data folder. The
# configuration is put down only where none exists yet, so that an install never overwrites
# an operator's settings; the example beside the documentation always is.
# In: VH_DIST (dist/ of the source), VH_WORK (a scratch folder of the build).
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(SERVER_BINARY "${prefix}/bin/varnholt-server")
set(SERVER_CONFIG "/etc/varnholt/server.conf")
set(DATA_FOLDER "${prefix}/share/varnholt")
configure_file("${VH_DIST}/server/varnholt-server.service.in"
               "${VH_WORK}/varnholt-server.service" @ONLY)
configure_file("${VH_DIST}/server/server.conf.in" "${VH_WORK}/server.conf" @ONLY)
file(INSTALL "${VH_WORK}/varnholt-server.service" DESTINATION "${prefix}/lib/systemd/system"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${VH_WORK}/server.conf" DESTINATION "${prefix}/share/doc/varnholt-server/examples"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
if(NOT EXISTS "$ENV{DESTDIR}${SERVER_CONFIG}")
  file(INSTALL "${VH_WORK}/server.conf" DESTINATION "/etc/varnholt"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
