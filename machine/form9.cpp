/*
 * Builds the Machine Setup window as four named checkboxes and serves one lazily created instance
 * through a FormSlot.
 */
#include "machine/form9.h"
#include <QCheckBox>
#include <QVBoxLayout>

namespace { FormSlot<Form9> slot; }

Form9* form9() { return slot.get(); }
bool form9Loaded() { return slot.isLoaded(); }

Form9::Form9() {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Machine Setup"));
    auto* layout = new QVBoxLayout(this);
    // Each box is parented to the window, named, and stacked in the vertical layout in call order.
    auto box = [&](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        return b;
    };
    reverseX1 = box("reverseX1", "Reverse X1");
    reverseY1 = box("reverseY1", "Reverse Y1");
    reverseX2 = box("reverseX2", "Reverse X2");
    reverseY2 = box("reverseY2", "Reverse Y2");
}

void Form9::Form_Load() {}
