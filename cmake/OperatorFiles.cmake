# Files of the program folder that belong to the operator once they exist:
# the settings, the waypoints, the working cut-file set and the web
# addresses. data/ may carry a first copy of some; neither a rebuild nor an
# install ever replaces one that is there. Notes and saved cut-file sets are
# never shipped, so nothing ever writes over them.
set(WB_OPERATOR_FILES settings.txt waypoint.txt cut.ct1 cut_cnt.ct2 datinfo.ct3 wirebench-links.ini)
