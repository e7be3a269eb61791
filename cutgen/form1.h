#pragma once
#include "cutgen/generatecutfileform.h"

// "Foam Cutter - Cut File Generator": makes the working cut-file set for foam shapes, without washout.
class Form1 : public GeneratorForm {
    Q_OBJECT
public:
    Form1();
};

// The one instance, created at first use.
Form1* form1();
bool form1Loaded();
