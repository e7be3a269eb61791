// The controls of the setup window, their design values and their places.
#include "machine/setupwindow.h"
#include "platform/asxtoolbar.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Sets the object name from the member's own name and returns the same pointer, so each control
// below is built, named and stored in one expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A captioned frame, parented and named. A frame that is set disabled below takes its child
// controls with it.
QGroupBox* groupFrame(QWidget* parent, const char* name, const char* caption) {
    return named(new QGroupBox(QLatin1String(caption), parent), name);
}

// Every check box of the window is built here, so each one gets the click rule below, including
// those a settings field may later set to 2.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = named(new QCheckBox(QLatin1String(caption), parent), name);
    // Only the settings file can gray a box; the operator's first click makes
    // it two-state again, so clicking never brings the grayed value back.
    QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
    return box;
}

QRadioButton* option(QWidget* parent, const char* name, const char* caption) {
    return named(new QRadioButton(QLatin1String(caption), parent), name);
}

// The text is the design value the box shows until settings are read. For example, "4000" for
// steps_per_inch is what stepsPerInchInRange then parses.
QLineEdit* textBox(QWidget* parent, const char* name, const char* text) {
    return named(new QLineEdit(QLatin1String(text), parent), name);
}

// Accepts typed text as well as a choice from the list, and keeps the text
// exactly as typed: no completion, nothing added to the list.
QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& list,
                    const char* designText) {
    // Builds an editable combo box. The list gives choices, but any typed text stays as the
    // control's text and is written to settings.txt as it stands.
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->addItems(list);
    // No list item is selected, so the design text set next shows as typed. "Combo1" matches
    // neither a "Pin n" entry nor a port entry, so applying it leaves the pin bits as they were
    // and the port address as last recognised.
    c->setCurrentIndex(-1);
    c->setEditText(QLatin1String(designText));
    return c;
}

QLabel* label(QWidget* parent, const char* caption) {
    return new QLabel(QLatin1String(caption), parent);
}

// The same "Pin 2" .. "Pin 9" texts that dataPin recognises, so every list choice sets a bit. For
// example, "Pin 5" gives bit 3 and mask 1 << 3 = 8.
QStringList dataPins() {
    QStringList pins;
    for (int n = 2; n <= 9; ++n) pins << QStringLiteral("Pin %1").arg(n);
    return pins;
}
}

void SetupWindow::buildControls() {
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Machine Setup"));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    // The toolkit's disabled text is a light grey that vanishes on this
    // background; the captions of the disabled frames must stay readable.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        grey.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);
    // A twip is 1/1440 inch, so at 96 dots per inch 8925 x 7215 twips is 595 x 481 pixels.
    resize(twipsToPixelsX(8925, this), twipsToPixelsY(7215, this));

    auto* outer = new QVBoxLayout(this);
    asxToolbar1 = named(new AsxToolbar(this), "asxToolbar1");
    // Buttons are added in index order: "Reset Defaults" is 1, "Done" is 2, and the captionless
    // third is 3, which asxToolbar1_ButtonClick ignores.
    asxToolbar1->addButton(QStringLiteral("Reset Defaults"), {}, QStringLiteral("Reset Default Values"));
    asxToolbar1->addButton(QStringLiteral("Done"), {}, QStringLiteral("Done"));
    asxToolbar1->addButton(QString());
    // Each click runs inside guarded, as the lead_in and oversize_foam handlers at the end run
    // inside guard.
    connect(asxToolbar1, &AsxToolbar::ButtonClick, this,
            [this](int index) { guarded([this, index] { asxToolbar1_ButtonClick(index); }); });
    outer->addWidget(asxToolbar1);

    // Two columns: Frame1, Frame3 and Frame5 on the left; Frame6, Frame7, Frame8 and the two hold
    // boxes on the right.
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    outer->addLayout(columns);

    // Lead-in and lead-out cut.
    Frame1 = groupFrame(this, "Frame1", "Lead-In Cut Options");
    auto* f1 = new QVBoxLayout(Frame1);
    lead_in = checkBox(Frame1, "lead_in", "Use Lead-In/Lead-Out Cut");
    f1->addWidget(lead_in);
    Frame2 = groupFrame(Frame1, "Frame2", "Set Lead-In Direction");
    // Frame2 starts disabled together with its options, lead_out and lead_in_amount. Frame4 does
    // the same below.
    Frame2->setEnabled(false);
    auto* f2 = new QGridLayout(Frame2);
    // horizontal and vertical share Frame2 as parent, so Qt makes them exclusive. Neither starts
    // selected.
    horizontal = option(Frame2, "horizontal", "Horizontal");
    vertical = option(Frame2, "vertical", "Vertical");
    lead_out = checkBox(Frame2, "lead_out", "Reverse Lead-Out Cut");
    // Design value checked, so a fresh window writes 1 for the Reverse Lead-Out Cut field.
    lead_out->setCheckState(Qt::Checked);
    lead_in_amount = textBox(Frame2, "lead_in_amount", "0");
    f2->addWidget(horizontal, 0, 0);
    f2->addWidget(vertical, 1, 0);
    f2->addWidget(lead_out, 2, 0, 1, 2);
    f2->addWidget(lead_in_amount, 3, 0);
    f2->addWidget(label(Frame2, "Amount - inches"), 3, 1);
    f1->addWidget(Frame2);
    left->addWidget(Frame1);

    // Foam blank allowances.
    Frame3 = groupFrame(this, "Frame3", "Foam Blank Options");
    auto* f3 = new QVBoxLayout(Frame3);
    oversize_foam = checkBox(Frame3, "oversize_foam", "Oversize Foam Blank");
    f3->addWidget(oversize_foam);
    Frame4 = groupFrame(Frame3, "Frame4", "Amounts");
    Frame4->setEnabled(false);
    auto* f4 = new QGridLayout(Frame4);
    foam_blank_width = textBox(Frame4, "foam_blank_width", "0");
    foam_blank_depth = textBox(Frame4, "foam_blank_depth", "0");
    f4->addWidget(foam_blank_width, 0, 0);
    f4->addWidget(label(Frame4, "Width - inches"), 0, 1);
    f4->addWidget(foam_blank_depth, 1, 0);
    f4->addWidget(label(Frame4, "Depth - Inches"), 1, 1);
    f3->addWidget(Frame4);
    left->addWidget(Frame3);

    // Stepper motors.
    Frame5 = groupFrame(this, "Frame5", "Stepper Motor Options");
    auto* f5 = new QGridLayout(Frame5);
    reverseX1 = checkBox(Frame5, "reverseX1", "Reverse X1 Direction");
    reverseY1 = checkBox(Frame5, "reverseY1", "Reverse Y1 Direction");
    reverseX2 = checkBox(Frame5, "reverseX2", "Reverse X2 Direction");
    reverseY2 = checkBox(Frame5, "reverseY2", "Reverse Y2 Direction");
    steps_per_inch = textBox(Frame5, "steps_per_inch", "4000");
    accel_rate = textBox(Frame5, "accel_rate", "300");
    max_speed = textBox(Frame5, "max_speed", "300");
    // accel_rate and max_speed are disabled but still stored as fields 9 and 10.
    // applyMachineValues derives nothing from either.
    accel_rate->setEnabled(false);
    max_speed->setEnabled(false);
    QLabel* accelLabel = label(Frame5, "Accelerate - Hz/s");
    QLabel* maxLabel = label(Frame5, "Max. Speed - Hz");
    accelLabel->setEnabled(false);
    maxLabel->setEnabled(false);
    f5->addWidget(reverseX1, 0, 0, 1, 2);
    f5->addWidget(reverseY1, 1, 0, 1, 2);
    f5->addWidget(reverseX2, 2, 0, 1, 2);
    f5->addWidget(reverseY2, 3, 0, 1, 2);
    f5->addWidget(steps_per_inch, 4, 0);
    f5->addWidget(label(Frame5, "Steps per inch"), 4, 1);
    f5->addWidget(accel_rate, 5, 0);
    f5->addWidget(accelLabel, 5, 1);
    f5->addWidget(max_speed, 6, 0);
    f5->addWidget(maxLabel, 6, 1);
    left->addWidget(Frame5);

    // Pins and hot wire.
    Frame6 = groupFrame(this, "Frame6", "Machine Setup");
    auto* f6 = new QGridLayout(Frame6);
    const QStringList pins = dataPins();
    struct PinBox {
        QComboBox** member;
        const char* name;
        const char* caption;
    };
    // Pointers to the eight members let one loop build, store and place them on grid rows 0 to 7.
    // The hot-wire pin then takes row 8 and the polarity options row 9.
    const PinBox pinBoxes[] = {{&x1_dir, "x1_dir", "X1 Direction"}, {&x1_step, "x1_step", "X1 Step"},
                               {&y1_dir, "y1_dir", "Y1 Direction"}, {&y1_step, "y1_step", "Y1 Step"},
                               {&x2_dir, "x2_dir", "X2 Direction"}, {&x2_step, "x2_step", "X2 Step"},
                               {&y2_dir, "y2_dir", "Y2 Direction"}, {&y2_step, "y2_step", "Y2 Step"}};
    int row = 0;
    for (const PinBox& b : pinBoxes) {
        *b.member = comboBox(Frame6, b.name, pins, "Combo1");
        f6->addWidget(*b.member, row, 0);
        f6->addWidget(label(Frame6, b.caption), row, 1);
        ++row;
    }
    // applyHotWire looks each of the four pins up in the table for the checked polarity. "Not
    // Used", like any typed text outside the list, matches no entry, so the two hold boxes keep
    // their text.
    enable = comboBox(Frame6, "enable",
                      {QStringLiteral("Pin 1"), QStringLiteral("Pin 14"), QStringLiteral("Pin 16"),
                       QStringLiteral("Pin 17"), QStringLiteral("Not Used")},
                      "Not Used");
    f6->addWidget(enable, row, 0);
    f6->addWidget(label(Frame6, "Hot Wire Control"), row, 1);
    ++row;
    active_low = option(Frame6, "active_low", "Active Low");
    active_high = option(Frame6, "active_high", "Active High");
    // The two polarity options share Frame6 as parent and so exclude each other. Active Low is the
    // design choice.
    active_low->setChecked(true);
    f6->addWidget(active_low, row, 0);
    f6->addWidget(active_high, row, 1);
    right->addWidget(Frame6);

    // Port.
    Frame7 = groupFrame(this, "Frame7", "Parallel Port Address");
    auto* f7 = new QHBoxLayout(Frame7);
    // applyPortAddress maps these texts to 888, 632 and 956. Any other text keeps the address last
    // recognised.
    port_address = comboBox(Frame7, "port_address",
                            {QStringLiteral("378h"), QStringLiteral("278h"), QStringLiteral("3BCh")},
                            "Combo1");
    f7->addWidget(port_address);
    f7->addWidget(label(Frame7, "Port Address"));
    right->addWidget(Frame7);

    // Wire diameter.
    Frame8 = groupFrame(this, "Frame8", "Kerf Adjustment");
    auto* f8 = new QHBoxLayout(Frame8);
    f8->addWidget(label(Frame8, "Cutting Wire Diameter"));
    kerf = textBox(Frame8, "kerf", ".02");
    f8->addWidget(kerf);
    f8->addWidget(label(Frame8, "inches"));
    right->addWidget(Frame8);

    // Filled by the window itself from the hot-wire pin and polarity.
    auto* holds = new QHBoxLayout;
    // Disabled so only applyHotWire fills them. For example, Pin 14 active low gives hold "2" and
    // bit "1".
    enable_hold_bit = textBox(this, "enable_hold_bit", "Text1");
    enable_hold = textBox(this, "enable_hold", "");
    enable_hold_bit->setEnabled(false);
    enable_hold->setEnabled(false);
    holds->addWidget(enable_hold_bit);
    holds->addWidget(enable_hold);
    right->addLayout(holds);
    right->addStretch(1);

    // stateChanged fires on programmatic changes as well as clicks, so putting a settings field
    // into lead_in or oversize_foam also runs its handler.
    connect(lead_in, &QCheckBox::stateChanged, this, guard([this] { lead_in_Click(); }));
    connect(oversize_foam, &QCheckBox::stateChanged, this, guard([this] { oversize_foam_Click(); }));
}
