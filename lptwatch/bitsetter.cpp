/*
 * Provides the Bit Setter dialog, which shows one byte register of a parallel port as eight rows
 * of function, pin, pin level and bit value. ShowRegister chooses the row labels and masks, and
 * SetBitSetterPort chooses the address and refreshes. RefreshBits samples the register the way the
 * monitor window does. A click on any cell of a row reads the register, flips that row's bit and
 * writes it back, then refreshes. The dialog's position comes from parport.ini and is saved there
 * again on destruction.
 */
#include "lptwatch/bitsetter.h"
#include "lptwatch/clickpanel.h"
#include "lptwatch/programicon.h"
#include "lptwatch/lptplatform.h"
#include "lptwatch/parportini.h"
#include "lptwatch/portaccess.h"
#include "lptwatch/valuetext.h"
#include "platform/portbackend/portbackend.h"
#include <QDir>
#include <QPushButton>
#include <algorithm>

// Set by the constructor. The destructor clears it only if it still points at that dialog.
BitSetter* runningBitSetter = nullptr;

namespace {

// connected marks the bits that have a pin, and inverted marks the bits whose pin level is the
// opposite of the bit.
struct RegisterView {
    const char* name;
    uint8_t connected;
    uint8_t inverted;
    const char* pins[8];
    const char* functions[8];
};

// Index 0 is the data register, 1 the status register and 2 the control register. For example, the
// control mask 0x0B inverts bits 0, 1 and 3, which are the functions written with a backslash.
const RegisterView kRegisters[3] = {
    {"Data Port", 0xFF, 0x00,
     {"2", "3", "4", "5", "6", "7", "8", "9"},
     {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"}},
    {"Status Port", 0xF8, 0x80,
     {"N/A", "N/A", "N/A", "15", "13", "12", "10", "11"},
     {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "\\S7"}},
    {"Control Port", 0x0F, 0x0B,
     {"1", "14", "16", "17", "N/A", "N/A", "N/A", "N/A"},
     {"\\C0", "\\C1", "C2", "\\C3", "C4", "C5", "C6", "C7"}},
};

const int kRowHeight = 19;
// Each left edge is the previous left edge plus the previous width: 0+26=26, 26+70=96, 96+40=136
// and 136+64=200. The last column ends at 256, the width of the table.
const int kLeft[] = {0, 26, 96, 136, 200};
const int kWidth[] = {26, 70, 40, 64, 56};

// The tag goes with every click, and State1Click uses it as the bit to flip.
ClickPanel* cell(QWidget* parent, const QString& name, const QString& caption, int column, int row,
                 int tag) {
    auto* panel = new ClickPanel(caption, parent, tag);
    panel->setObjectName(name);
    panel->setGeometry(kLeft[column], row * kRowHeight, kWidth[column], kRowHeight);
    return panel;
}

} // namespace

BitSetter::BitSetter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Bit Setter"));
    setWindowIcon(lptwatchIcon());
    auto* table = new QWidget(this);
    table->setObjectName(QStringLiteral("Panel1"));
    // The table holds nine rows: one header row and eight bit rows.
    table->setGeometry(4, 4, 256, 9 * kRowHeight);
    cell(table, QStringLiteral("Panel2"), QStringLiteral("Bit"), 0, 0, 0);
    cell(table, QStringLiteral("Panel3"), QStringLiteral("Function"), 1, 0, 0);
    cell(table, QStringLiteral("Panel7"), QStringLiteral("Pin"), 2, 0, 0);
    cell(table, QStringLiteral("Panel30"), QStringLiteral("Pin State"), 3, 0, 0);
    cell(table, QStringLiteral("Panel4"), QStringLiteral("Bit State"), 4, 0, 0);

    const int bitPanelNumbers[8] = {5, 8, 11, 14, 17, 20, 23, 26};
    for (int k = 0; k < 8; ++k) {
        // The tag is the bit's mask: the row for bit 3 gets 8. All five cells share it, so any
        // cell of the row toggles the same bit.
        const int tag = 1 << k;
        const int row = k + 1;
        const QString n = QString::number(k + 1);
        BitPanel[k] = cell(table, QStringLiteral("Panel%1").arg(bitPanelNumbers[k]),
                           QString::number(k), 0, row, tag);
        Func[k] = cell(table, QStringLiteral("Func") + n, QString(), 1, row, tag);
        Pin[k] = cell(table, QStringLiteral("Pin") + n, QString(), 2, row, tag);
        PinState[k] = cell(table, QStringLiteral("PinState") + n, QString(), 3, row, tag);
        State[k] = cell(table, QStringLiteral("State") + n, QString(), 4, row, tag);
        PinState[k]->setToolTip(QStringLiteral("Click to toggle"));
        State[k]->setToolTip(QStringLiteral("Click to toggle"));
        for (ClickPanel* panel : {BitPanel[k], Func[k], Pin[k], PinState[k], State[k]})
            connect(panel, &ClickPanel::clicked, this,
                    [this](ClickPanel* p) { runGuarded([this, p] { State1Click(p); }); });
    }

    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // The style's narrowest push button may be wider than the design's 64
    // pixels: the window then widens to keep all of it in view.
    Button1->setGeometry(268, 4, std::max(64, Button1->minimumSizeHint().width()), 24);
    // The width is at least 337 pixels, or more if the button needs it, with 6 pixels past its
    // right edge.
    setFixedSize(std::max(337, Button1->geometry().right() + 6), 191);
    Button1->setAutoDefault(false);
    // Close (like Esc) ends the modal loop; the window is kept for next time.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    const ParportIni ini;
    // The defaults are 200 and 108 when the file lacks these keys; the destructor writes the same
    // keys back.
    move(ini.readInteger(QStringLiteral("BitSetLeft"), 200), ini.readInteger(QStringLiteral("BitSetTop"), 108));
    runningBitSetter = this;
}

BitSetter::~BitSetter() {
    if (runningBitSetter == this)
        runningBitSetter = nullptr;
    const QPoint place = pos();
    runGuarded([place] {
        ParportIni::save({{QStringLiteral("BitSetLeft"), place.x()}, {QStringLiteral("BitSetTop"), place.y()}});
    });
}

void BitSetter::SetBitSetterPort(uint16_t address) {
    BitPort = address;
    RefreshBits();
}

void BitSetter::ShowRegister(int row) {
    // A row outside 0 to 2 shows the data register.
    const RegisterView& view = kRegisters[row < 0 || row > 2 ? 0 : row];
    setWindowTitle(QStringLiteral("Bit Setter - ") + QLatin1String(view.name));
    ConnectedMask = view.connected;
    InvertedMask = view.inverted;
    for (int k = 0; k < 8; ++k) {
        Pin[k]->setCaption(QLatin1String(view.pins[k]));
        Func[k]->setCaption(QLatin1String(view.functions[k]));
    }
}

void BitSetter::RefreshBits() {
    // The register as the monitor window sees it: a value nobody could see
    // is shown as unknown here too, not as a row of zeros.
    const uint16_t base = baseOfRegister(BitPort);
    // With no base found, a default snapshot stands in.
    const PortSnapshot sample = base ? SamplePort(base) : PortSnapshot();
    // Not looked at this time: the bits keep what they showed.
    if (!sample.seen)
        return;
    // This is the register's place inside the sampled block; a register two bytes past its base
    // reads regs[2].
    const unsigned offset = unsigned(BitPort - base);
    const bool known = base && sample.isKnown(offset);
    const uint8_t v = known ? sample.regs[offset] : 0;
    for (int k = 0; k < 8; ++k) {
        const uint8_t bit = uint8_t(1 << k);
        State[k]->setCaption(!known ? UnknownValueText(1) : v & bit ? QStringLiteral("1") : QStringLiteral("0"));
        if (!(ConnectedMask & bit))
            PinState[k]->setCaption(QStringLiteral("N/A"));
        else if (!known)
            PinState[k]->setCaption(UnknownValueText());
        else
            PinState[k]->setCaption((v ^ InvertedMask) & bit ? QStringLiteral("High") : QStringLiteral("Low"));
    }
}

void BitSetter::State1Click(ClickPanel* panel) {
    // Header cells carry tag 0, so clicking them writes the register back unchanged and then
    // refreshes it.
    PortOut(BitPort, uint8_t(PortIn(BitPort) ^ (panel->Tag() & 0xFF)));
    RefreshBits();
}

void BitSetter::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    runGuarded([this] { FormShow(); });
}

void BitSetter::FormShow() { RefreshBits(); }
