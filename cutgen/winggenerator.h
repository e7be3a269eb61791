#pragma once
#include "cutgen/generatorwindow.h"

// "Wing Cutter - Cut File Generator": makes the working cut-file set for wing cores, with an optional washout per side.
class WingGenerator : public GeneratorWindow {
    Q_OBJECT
public:
    WingGenerator();
};

// The one instance, created at first use.
WingGenerator* wingGenerator();
bool wingGeneratorLoaded();
