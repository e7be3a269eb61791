#pragma once
#include "cutgen/generatorwindow.h"

// "Foam Cutter - Cut File Generator": makes the working cut-file set for foam shapes, without washout.
class FoamGenerator : public GeneratorWindow {
    Q_OBJECT
public:
    FoamGenerator();
};

// The one instance, created at first use.
FoamGenerator* foamGenerator();
bool foamGeneratorLoaded();
