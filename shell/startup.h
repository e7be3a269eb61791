#pragma once

class MainWindow;

// The program's start: the start-up window shows, hides itself and shows
// the main window, whose load reads the waypoints and settings and opens
// the main menu.
MainWindow* startWirebench();
