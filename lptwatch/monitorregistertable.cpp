/*
 * Builds the main page: a header row and three register rows of ClickPanels whose Tag is the
 * register offset, their popup menus, the shared line editor, the connector picture and a status
 * line. SamplePorts takes a snapshot of the port, updates the status line, and redraws only rows
 * whose value or known state changed; it beeps for flagged rows and refreshes an open Bit Setter.
 * Changing the port from the label or the port menu resets the kept values, so the next sample
 * redraws every row. Timer1 or IdleTimer, chosen by SampleRateChange, drives sampling, and Timer2
 * ends the Burst flash.
 */
#include "lptwatch/monitorwindow.h"
#include "lptwatch/bitsetter.h"
#include "lptwatch/clickpanel.h"
#include "lptwatch/lptplatform.h"
#include "lptwatch/pinshape.h"
#include "lptwatch/portaccess.h"
#include "lptwatch/valuetext.h"
#include "platform/portbackend/portbackend.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>

// The register table of the chosen port (address, decimal, hex, binary and
// beep flag of its data, status and control registers) and its sampling.

namespace {

const int kPortStateHeight = 14;
// Each left is the previous left plus width (0+32=32, 32+30=62, 62+28=90, 90+66=156), and 156+37
// ends at 193, the width the window is fixed to.
const int kColumnLeft[] = {0, 32, 62, 90, 156};
const int kColumnWidth[] = {32, 30, 28, 66, 37};

ClickPanel* makePanel(QWidget* parent, const QString& name, const QString& caption, int column,
                      int row, int tag, const QString& hint) {
    auto* panel = new ClickPanel(caption, parent, tag);
    panel->setObjectName(name);
    panel->setGeometry(kColumnLeft[column], row * MonitorWindow::RowHeight, kColumnWidth[column],
                       MonitorWindow::RowHeight);
    panel->setToolTip(hint);
    return panel;
}

} // namespace

void MonitorWindow::buildMainPage(QWidget* page) {
    const QString valueHint = QStringLiteral("Click to edit. Right click for menu");
    Panel1 = makePanel(page, QStringLiteral("Panel1"), QStringLiteral("Port"), 0, 0, 0,
                       QStringLiteral("Click to select next available port"));
    Panel2 = makePanel(page, QStringLiteral("Panel2"), QStringLiteral("Dec"), 1, 0, 0, QString());
    Panel3 = makePanel(page, QStringLiteral("Panel3"), QStringLiteral("Hex"), 2, 0, 0, QString());
    Panel4 = makePanel(page, QStringLiteral("Panel4"), QStringLiteral("Binary"), 3, 0, 0, QString());
    Panel5 = makePanel(page, QStringLiteral("Panel5"), QStringLiteral("Beep"), 4, 0, 0,
                       QStringLiteral("Click to toggle all"));

    PopupMenu1 = new QMenu(this);
    PopupMenu2 = new QMenu(this);
    PopupMenu3 = new QMenu(this);
    // One handler serves the Bit setter entry of all three menus; it reads PopupRow, which the
    // right click has set.
    auto bitSetter = [this] { runGuarded([this] { Bitsetter1Click(); }); };
    PopupMenu1->addAction(QStringLiteral("&Bit setter..."), this, bitSetter);
    PopupMenu2->addAction(QStringLiteral("&Bit setter..."), this, bitSetter);
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(QStringLiteral("&Invert all"), this,
                          [this] { runGuarded([this] { Invertall1Click(); }); });
    PopupMenu2->addAction(QStringLiteral("&Clear All"), this,
                          [this] { runGuarded([this] { ClearAll1Click(); }); });
    PopupMenu2->addAction(QStringLiteral("&Set All"), this,
                          [this] { runGuarded([this] { SetAll1Click(); }); });
    PopupMenu3->addAction(QStringLiteral("&Bit setter..."), this, bitSetter);

    const char* beepNames[] = {"Panel10", "Panel15", "Panel20"};
    for (int k = 0; k < 3; ++k) {
        const int row = k + 1;
        const QString n = QString::number(k + 1);
        // Row panels take the register offset k (0 data, 1 status, 2 control) as Tag, while header
        // cells keep Tag 0.
        PortLabel[k] = makePanel(page, QStringLiteral("Port%1Label").arg(n), QString(), 0, row, k,
                                 QStringLiteral("Click to select next available port. Right click for menu"));
        DecPanel[k] = makePanel(page, QStringLiteral("Port%1Dec").arg(n), QString(), 1, row, k, valueHint);
        HexPanel[k] = makePanel(page, QStringLiteral("Port%1Hex").arg(n), QString(), 2, row, k, valueHint);
        BinPanel[k] = makePanel(page, QStringLiteral("Port%1Bin").arg(n), QString(), 3, row, k, valueHint);
        BeepPanel[k] = makePanel(page, QLatin1String(beepNames[k]), QStringLiteral("No"), 4, row, k,
                                 QStringLiteral("Click to toggle. Right click for menu"));
        // Port labels get the menu that FillPortMenu extends with port addresses, value cells get
        // the menu with write commands, and beep cells get only the Bit setter entry.
        connectPanel(PortLabel[k], PopupMenu3);
        connectPanel(DecPanel[k], PopupMenu2);
        connectPanel(HexPanel[k], PopupMenu2);
        connectPanel(BinPanel[k], PopupMenu2);
        connectPanel(BeepPanel[k], PopupMenu1);
        connect(PortLabel[k], &ClickPanel::clicked, this,
                [this] { runGuarded([this] { Port1LabelClick(); }); });
        for (ClickPanel* value : {DecPanel[k], HexPanel[k], BinPanel[k]})
            connect(value, &ClickPanel::clicked, this,
                    [this](ClickPanel* p) { runGuarded([this, p] { Port1DecClick(p); }); });
        connect(BeepPanel[k], &ClickPanel::clicked, this,
                [this](ClickPanel* p) { runGuarded([this, p] { Panel10Click(p); }); });
    }
    connect(Panel1, &ClickPanel::clicked, this, [this] { runGuarded([this] { Port1LabelClick(); }); });
    connect(Panel5, &ClickPanel::clicked, this, [this] { runGuarded([this] { Panel5Click(); }); });

    Edit1 = new QLineEdit(page);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("Esc to cancel"));
    Edit1->setFrame(false);
    Edit1->hide();
    Edit1->installEventFilter(this);

    // Any state other than active hides the editor, so no edit stays open while the program is
    // inactive.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            runGuarded([this] { Deactivate(); });
    });
    buildConnector(page);

    // Below the picture, shown only when the port is not the operator's to
    // drive: the window grows by this line then.
    PortState = new QLabel(page);
    PortState->setObjectName(QStringLiteral("PortState"));
    // Placed at WindowHeight, just below the normal window, so it is seen only when ShowPortState
    // grows the window.
    PortState->setGeometry(2, WindowHeight, 189, kPortStateHeight);
    PortState->setWordWrap(true);
    PortState->hide();
}

void MonitorWindow::connectPanel(ClickPanel* panel, QMenu* menu) {
    connect(panel, &ClickPanel::rightClicked, this, [this, menu](ClickPanel* p, const QPoint& at) {
        // The row is stored before the menu opens, so its commands act on the row that was
        // clicked.
        PopupRow = p->Tag();
        menu->popup(at);
    });
}

void MonitorWindow::FillPortMenu() {
    // The separator goes in only before the first nonzero base, so with no port found the menu
    // keeps just its Bit setter entry.
    bool first = true;
    for (uint16_t base : Ports) {
        if (base == 0)
            continue;
        if (first)
            PopupMenu3->addSeparator();
        first = false;
        QAction* item = PopupMenu3->addAction(AddressText(base));
        connect(item, &QAction::triggered, this,
                [this, item] { runGuarded([this, item] { PortMenuItemClick(item); }); });
    }
}

uint16_t MonitorWindow::FindPort(int n) { return FindPortBase(n); }

void MonitorWindow::ShowPortState(bool seen) {
    QString text, hint;
    if (BasePort != 0) {
        const PortHolder holder = PortHolderOf(BasePort);
        const QString who = QString::fromStdString(portHolderText(holder));
        const QString problem = QString::fromStdString(PortLookProblem(BasePort));
        // Mirrored holders get the view-only line, and kernel drivers and unseen holders get the
        // unseen-writes line with any look problem added. With no holder, a line appears only when
        // this sample missed the port or the port is simulated; otherwise the text is empty and
        // the line hidden.
        switch (holder.kind) {
        case PortHolder::Kind::Mirrored:
            text = QStringLiteral("Held by %1: view only").arg(QString::fromStdString(portHolderShortName(holder)));
            hint = QStringLiteral("Port %1 is held by %2: LptWatch shows what it writes and writes "
                                  "nothing. A value it has not written or read shows as ??.")
                       .arg(AddressText(BasePort), who);
            break;
        case PortHolder::Kind::KernelDriver:
        case PortHolder::Kind::Unseen: {
            text = QStringLiteral("Held by %1: its writes unseen").arg(QString::fromStdString(portHolderShortName(holder)));
            hint = QStringLiteral("Port %1 is held by %2, whose writes LptWatch cannot see: its "
                                  "values show as ??, and LptWatch writes nothing.")
                       .arg(AddressText(BasePort), who);
            if (!problem.isEmpty())
                hint += QLatin1Char(' ') + problem.left(1).toUpper() + problem.mid(1) + QLatin1Char('.');
            break;
        }
        case PortHolder::Kind::None:
            if (!seen) {
                text = QStringLiteral("Port %1 not seen now: values kept").arg(AddressText(BasePort));
                hint = problem.isEmpty() ? QString() : problem.left(1).toUpper() + problem.mid(1) + QLatin1Char('.');
            } else if (PortBackendName(BasePort) == "virtual") {
                text = QStringLiteral("Port %1 is simulated (virtual)").arg(AddressText(BasePort));
                hint = QStringLiteral("No real port: set in zeph.conf or ZEPH_BACKEND, or none found.");
            }
            break;
        }
    }
    // This runs on every sample, so nothing is done when the text and the visibility already
    // match.
    if (text == PortState->text() && PortState->isHidden() == text.isEmpty())
        return;
    PortState->setText(text);
    PortState->setToolTip(hint);
    PortState->setVisible(!text.isEmpty());
    // A line too long for the window wraps, and the window grows for it.
    const int lineHeight = text.isEmpty() ? 0 : std::max(kPortStateHeight, PortState->heightForWidth(PortState->width()));
    PortState->resize(PortState->width(), std::max(lineHeight, kPortStateHeight));
    const int height = WindowHeight + lineHeight;
    Notebook1->resize(193, height);
    setFixedSize(193, height);
}

void MonitorWindow::ResetPortView() {
    // No port answers: the rows say so instead of showing address 0.
    if (BasePort == 0) {
        for (int k = 0; k < 3; ++k)
            PortLabel[k]->setCaption(QStringLiteral("---"));
        return;
    }
    for (int k = 0; k < 3; ++k)
        PortLabel[k]->setCaption(AddressText(uint16_t(BasePort + k)));
    // The kept values are set to the complement of what the port holds, and no byte equals its
    // complement, so the next sample finds each known register changed; RedrawAll makes it redraw
    // every row regardless.
    const PortSnapshot now = SamplePort(BasePort);
    LastData = uint8_t(~now.regs[0]);
    LastStatus = uint8_t(~now.regs[1]);
    LastControl = uint8_t(~now.regs[2]);
    LastKnown = now.known;
    RedrawAll = true;
}

void MonitorWindow::ShowRegister(int k, uint8_t value, bool known) {
    DecPanel[k]->setCaption(known ? QString::number(value) : UnknownValueText());
    // Two upper-case hex digits with a leading zero: 10 shows as 0A.
    HexPanel[k]->setCaption(known ? QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper()
                                  : UnknownValueText());
    BinPanel[k]->setCaption(known ? ByteToBinary(value) : UnknownValueText(8));
    if (!ConnectorDisabled)
        PaintPins(k, value, known);
}

void MonitorWindow::SamplePorts() {
    // Each sample lights the visible Burst pin and restarts Timer2, whose timeout paints it low,
    // so the pin stays lit while samples come faster than Timer2's interval.
    if (!Burst->isHidden()) {
        Timer2->stop();
        Burst->setBrushColor(HighColor);
        Timer2->start();
    }
    // With no port there is nothing to read: address 0 is no parallel port.
    if (BasePort == 0)
        return;
    const PortSnapshot now = SamplePort(BasePort);
    ShowPortState(now.seen);
    // A look that could not be made this time says nothing of the port: the
    // rows keep what they showed.
    if (!now.seen)
        return;
    // Indexed by register offset, matching bit k of LastKnown and BeepMask.
    uint8_t* last[3] = {&LastData, &LastStatus, &LastControl};
    bool beep = false;
    for (int k = 0; k < 3; ++k) {
        const uint8_t bit = uint8_t(1 << k);
        const bool known = now.isKnown(unsigned(k));
        const bool wasKnown = LastKnown & bit;
        // An unknown register keeps the last value seen, so that it beeps
        // only when it comes back different, never for being unseen a while.
        const bool differs = known && now.regs[k] != *last[k];
        // Example: data kept as 0x10 and read as 0x11 differs, so it is stored, shown, and beeps
        // if BeepMask bit 0 is set. Read as unknown, it is redrawn as unknown with 0x10 kept and
        // its known bit cleared. Back at 0x10, it is redrawn without a beep.
        if (!differs && known == wasKnown && !RedrawAll)
            continue;
        if (known)
            *last[k] = now.regs[k];
        // For status (bit 2) going unknown, LastKnown 0x07 becomes 0x05.
        LastKnown = uint8_t(known ? LastKnown | bit : LastKnown & ~bit);
        ShowRegister(k, *last[k], known);
        if (differs && (BeepMask & bit))
            beep = true;
        // An open Bit Setter is refreshed only when it shows this register's address and the row
        // was redrawn.
        if (runningBitSetter && runningBitSetter->isVisible() && runningBitSetter->BitPort == BasePort + k)
            runningBitSetter->RefreshBits();
    }
    RedrawAll = false;
    // One beep per sample, however many flagged registers changed.
    if (beep)
        lptPlatform().beep();
}

void MonitorWindow::Timer1Timer() { SamplePorts(); }

void MonitorWindow::IdleSample() { SamplePorts(); }

void MonitorWindow::SampleRateChange() {
    const int item = SampleRate->currentIndex();
    // Index 0, or -1 with no items, samples from IdleTimer; any other item sets Timer1's interval
    // from its text. The other timer is stopped first, so the two do not both sample.
    if (item <= 0) {
        Timer1->stop();
        IdleTimer->start();
        return;
    }
    IdleTimer->stop();
    Timer1->setInterval(RateTextToMs(SampleRate->itemText(item)));
    Timer1->start();
}

void MonitorWindow::Port1LabelClick() {
    const uint16_t old = BasePort;
    int next = PortIndex + 1;
    // Cycles the index 0, 1, 2 and back to 0, wrapping early at an empty slot: with Ports {0x378,
    // 0x278, 0} at index 1, it goes to 0. The index test comes first, so Ports[3] is never read.
    if (PortIndex >= 2 || Ports[next] == 0)
        next = 0;
    PortIndex = uint8_t(next);
    BasePort = Ports[PortIndex];
    // Only a real change of base resets the view, so a click with a single port leaves the rows as
    // they are.
    if (BasePort != old) {
        ShowPortBackend();
        ResetPortView();
    }
}

void MonitorWindow::PortMenuItemClick(QAction* item) {
    const uint16_t old = BasePort;
    // Any '&' accelerator mark is removed before the text is read as a hexadecimal address.
    BasePort = uint16_t(item->text().remove(QLatin1Char('&')).toUInt(nullptr, 16));
    if (BasePort != old) {
        ShowPortBackend();
        ResetPortView();
    }
}

void MonitorWindow::Panel10Click(ClickPanel* panel) {
    // Tag is the register offset, so row k toggles bit 1 << k of BeepMask: status (tag 1) uses bit
    // 2.
    const int bit = 1 << panel->Tag();
    if (panel->text() != QLatin1String("Yes")) {
        panel->setCaption(QStringLiteral("Yes"));
        BeepMask = uint8_t(BeepMask | bit);
    } else {
        panel->setCaption(QStringLiteral("No"));
        BeepMask = uint8_t(BeepMask & ~bit);
    }
}

void MonitorWindow::Panel5Click() {
    // Toggles each row on its own: Yes, No, No becomes No, Yes, Yes.
    for (ClickPanel* panel : BeepPanel)
        Panel10Click(panel);
}

void MonitorWindow::Timer2Timer() {
    // Ends the Burst flash started in SamplePorts; the timer starts again only with the next
    // sample.
    Burst->setBrushColor(LowColor);
    Timer2->stop();
}

