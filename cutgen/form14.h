#pragma once
#include "cutgen/generatecutfileform.h"

// "Wing Cutter - Cut File Generator": makes the working cut-file set for wing cores, with an optional washout per side.
class Form14 : public GeneratorForm {
    Q_OBJECT
public:
    Form14();
};

// The one instance, created at first use.
Form14* form14();
bool form14Loaded();
