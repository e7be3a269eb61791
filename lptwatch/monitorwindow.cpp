#include "lptwatch/monitorwindow.h"
#include "lptwatch/bitsetter.h"
#include "lptwatch/clickpanel.h"
#include "lptwatch/programicon.h"
#include "lptwatch/colordrop.h"
#include "lptwatch/lptplatform.h"
#include "lptwatch/parportini.h"
#include "lptwatch/pinshape.h"
#include "lptwatch/portaccess.h"
#include "lptwatch/urllabel.h"
#include "lptwatch/valuetext.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QFileInfo>
#include <algorithm>
#include <iterator>

namespace {

const char* const kPageNames[] = {"Main", "Config", "About", "Config2"};

const char* const kRateTexts[] = {
    "As fast as possible", "0.05 seconds", "0.1 seconds", "0.5 seconds", "1 second",
    "2 seconds", "5 seconds", "10 seconds", "30 seconds", "60 seconds",
};

const uint32_t kDisabledGrey = 0x808080;

// One pin of the connector picture in its design (female) place.
struct PinSpec {
    const char* name;
    const char* hint;
    int reg;          // 0 data, 1 status, 2 control, -1 ground
    int bit;
    bool inverted;    // the port hardware inverts this line
    bool clickable;
    int left, top;
};

const PinSpec kPins[] = {
    {"SlctOut", "Pin 13 S4 Input", 1, 4, false, false, 4, 4},
    {"PaperOut", "Pin 12 S5 Input", 1, 5, false, false, 16, 4},
    {"Busy", "Pin 11 \\S7 Input", 1, 7, true, false, 28, 4},
    {"ACK", "Pin 10 S6 Input", 1, 6, false, false, 40, 4},
    {"D7", "", 0, 7, false, true, 52, 4},
    {"D6", "Pin 8 D6 Output", 0, 6, false, true, 64, 4},
    {"D5", "Pin 7 D5 Output", 0, 5, false, true, 76, 4},
    {"D4", "Pin 6 D4 Output", 0, 4, false, true, 88, 4},
    {"D3", "Pin 5 D3 Output", 0, 3, false, true, 100, 4},
    {"D2", "Pin 4 D2 Output", 0, 2, false, true, 112, 4},
    {"D1", "Pin 3 D1 Output", 0, 1, false, true, 124, 4},
    {"D0", "Pin 2 D0 Output", 0, 0, false, true, 136, 4},
    {"STB", "Pin 1 /C0 Output", 2, 0, true, true, 148, 4},
    {"Gnd1", "Pin 25 Gnd", -1, 0, false, false, 12, 16},
    {"Gnd2", "Pin 24 Gnd", -1, 0, false, false, 24, 16},
    {"Gnd3", "Pin 23 Gnd", -1, 0, false, false, 36, 16},
    {"Gnd4", "Pin 22 Gnd", -1, 0, false, false, 48, 16},
    {"Gnd5", "Pin 21 Gnd", -1, 0, false, false, 60, 16},
    {"Gnd6", "Pin 20 Gnd", -1, 0, false, false, 72, 16},
    {"Gnd7", "Pin 19 Gnd", -1, 0, false, false, 84, 16},
    {"Gnd8", "Pin 18 Gnd", -1, 0, false, false, 96, 16},
    {"SlctIn", "Pin 17 \\C3 Output", 2, 3, true, true, 108, 16},
    {"Init", "Pin 16 C2 Output", 2, 2, false, true, 120, 16},
    {"Err", "Pin 15 S3 Input", 1, 3, false, false, 132, 16},
    {"AFD", "Pin 14 \\C1 Output", 2, 1, true, true, 144, 16},
};

// Mirroring the picture swaps the places of these pairs, reversing each row.
const char* const kMirrorPairs[][2] = {
    {"SlctOut", "STB"}, {"PaperOut", "D0"}, {"Busy", "D1"}, {"ACK", "D2"},
    {"D7", "D3"},       {"D6", "D4"},       {"Gnd1", "AFD"}, {"Gnd2", "Err"},
    {"Gnd3", "Init"},   {"Gnd4", "SlctIn"}, {"Gnd5", "Gnd8"}, {"Gnd6", "Gnd7"},
};

const int kRowHeight = 19;
const int kPortStateHeight = 14;
const int kColumnLeft[] = {0, 32, 62, 90, 156};
const int kColumnWidth[] = {32, 30, 28, 66, 37};

ClickPanel* makePanel(QWidget* parent, const QString& name, const QString& caption, int column,
                      int row, int tag, const QString& hint) {
    auto* panel = new ClickPanel(caption, parent, tag);
    panel->setObjectName(name);
    panel->setGeometry(kColumnLeft[column], row * kRowHeight, kColumnWidth[column], kRowHeight);
    panel->setToolTip(hint);
    return panel;
}

QToolButton* makeSpeedButton(QWidget* parent, const QString& name, const QString& text,
                             const QString& hint, int left, int top) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setGeometry(left, top, 24, 22);
    return button;
}

} // namespace

MonitorWindow::MonitorWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("LptWatch"));
    setWindowIcon(lptwatchIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(193, 108);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(0, 0, 193, 108);
    QWidget* pages[4];
    for (int i = 0; i < 4; ++i) {
        pages[i] = new QWidget;
        pages[i]->setObjectName(QLatin1String(kPageNames[i]));
        Notebook1->addWidget(pages[i]);
    }
    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer2->setInterval(50);
    IdleTimer = new QTimer(this);
    IdleTimer->setInterval(0);
    connect(Timer1, &QTimer::timeout, this, [this] { runGuarded([this] { Timer1Timer(); }); });
    connect(Timer2, &QTimer::timeout, this, [this] { runGuarded([this] { Timer2Timer(); }); });
    connect(IdleTimer, &QTimer::timeout, this, [this] { runGuarded([this] { IdleSample(); }); });

    buildMainPage(pages[0]);
    buildConfigPage(pages[1]);
    buildAboutPage(pages[2]);
    buildConfig2Page(pages[3]);
    FormCreate();
}

MonitorWindow::~MonitorWindow() {
    Timer1->stop();
    Timer2->stop();
    IdleTimer->stop();
    runGuarded([this] { WriteSettings(); });
}

// ---- building the pages ----------------------------------------------------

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
        PortLabel[k] = makePanel(page, QStringLiteral("Port%1Label").arg(n), QString(), 0, row, k,
                                 QStringLiteral("Click to select next available port. Right click for menu"));
        DecPanel[k] = makePanel(page, QStringLiteral("Port%1Dec").arg(n), QString(), 1, row, k, valueHint);
        HexPanel[k] = makePanel(page, QStringLiteral("Port%1Hex").arg(n), QString(), 2, row, k, valueHint);
        BinPanel[k] = makePanel(page, QStringLiteral("Port%1Bin").arg(n), QString(), 3, row, k, valueHint);
        BeepPanel[k] = makePanel(page, QLatin1String(beepNames[k]), QStringLiteral("No"), 4, row, k,
                                 QStringLiteral("Click to toggle. Right click for menu"));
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

    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive)
            runGuarded([this] { Deactivate(); });
    });
    buildConnector(page);

    // Below the picture, shown only when the port is not the operator's to
    // drive: the window grows by this line then.
    PortState = new QLabel(page);
    PortState->setObjectName(QStringLiteral("PortState"));
    PortState->setGeometry(2, 108, 189, kPortStateHeight);
    PortState->hide();
}

void MonitorWindow::connectPanel(ClickPanel* panel, QMenu* menu) {
    connect(panel, &ClickPanel::rightClicked, this, [this, menu](ClickPanel* p, const QPoint& at) {
        PopupRow = p->Tag();
        menu->popup(at);
    });
}

void MonitorWindow::buildConnector(QWidget* page) {
    Panel6 = new QWidget(page);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setGeometry(0, 4 * kRowHeight, 193, 108 - 4 * kRowHeight);
    Panel6->setToolTip(QStringLiteral("Click on pin to toggle level"));
    for (const PinSpec& spec : kPins) {
        auto* shape = new PinShape(QLatin1String(spec.name), spec.left, spec.top, 9, Panel6);
        shape->setToolTip(QLatin1String(spec.hint));
        if (spec.clickable) {
            shape->setTag(spec.reg * 65536 + (1 << spec.bit));
            connect(shape, &PinShape::mouseDown, this,
                    [this](PinShape* s) { runGuarded([this, s] { D6MouseDown(s); }); });
        }
    }
    Burst = new PinShape(QStringLiteral("Burst"), 4, 20, 5, Panel6);
    Burst->hide();
    SpeedButton[1] = makeSpeedButton(Panel6, QStringLiteral("SpeedButton1"), QStringLiteral(">"),
                                     QStringLiteral("Click for settings "), 164, 4);
    connect(SpeedButton[1], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Config")); });
}

// Drop-down lists are drawn 22 pixels high; less cuts their frame and text.
constexpr int kDropHeight = 22;

void MonitorWindow::buildConfigPage(QWidget* page) {
    auto addLabel = [page](const QString& text, int top) {
        auto* label = new QLabel(text, page);
        label->setGeometry(4, top, 58, 20);
    };
    addLabel(QStringLiteral("Connector"), 4);
    ConType = new QComboBox(page);
    ConType->setObjectName(QStringLiteral("ConType"));
    ConType->addItems({QStringLiteral("female"), QStringLiteral("male")});
    ConType->setToolTip(QStringLiteral("Sets connector pin orientation"));
    ConType->setGeometry(64, 4, 125, kDropHeight);
    // Only a real change of the item turns the picture over: choosing the
    // item already shown must not leave the picture in the other view.
    connect(ConType, &QComboBox::currentIndexChanged, this,
            [this] { runGuarded([this] { ConTypeChange(); }); });

    addLabel(QStringLiteral("High color"), 28);
    HighColorBox = new ColorDrop(page);
    HighColorBox->setObjectName(QStringLiteral("HighColorBox"));
    HighColorBox->setToolTip(QStringLiteral("Sets the color for a logic \"1\""));
    HighColorBox->setGeometry(64, 28, 125, kDropHeight);
    HighColorBox->setSelectedColor(0x0000FF);
    connect(HighColorBox, &ColorDrop::OnChange, this, [this] { runGuarded([this] { HighColorBoxChange(); }); });

    addLabel(QStringLiteral("Low color"), 52);
    LowColorBox = new ColorDrop(page);
    LowColorBox->setObjectName(QStringLiteral("LowColorBox"));
    LowColorBox->setToolTip(QStringLiteral("Sets the color for a logic \"0\""));
    LowColorBox->setGeometry(64, 52, 125, kDropHeight);
    LowColorBox->setSelectedColor(0x00FF00);
    connect(LowColorBox, &ColorDrop::OnChange, this, [this] { runGuarded([this] { LowColorBoxChange(); }); });

    SpeedButton[2] = makeSpeedButton(page, QStringLiteral("SpeedButton2"), QStringLiteral("<"),
                                     QStringLiteral("Go back"), 4, 80);
    SpeedButton[3] = makeSpeedButton(page, QStringLiteral("SpeedButton3"), QStringLiteral(">"),
                                     QStringLiteral("Click for more settings"), 165, 80);
    connect(SpeedButton[2], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Main")); });
    connect(SpeedButton[3], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Config2")); });
}

void MonitorWindow::buildConfig2Page(QWidget* page) {
    OnTop = new QCheckBox(QStringLiteral("Always on top"), page);
    OnTop->setObjectName(QStringLiteral("OnTop"));
    OnTop->setToolTip(QStringLiteral("Permits window to always be visible"));
    OnTop->setGeometry(4, 2, 185, 18);
    connect(OnTop, &QCheckBox::toggled, this, [this] { runGuarded([this] { OnTopClick(); }); });

    DisableCon = new QCheckBox(QStringLiteral("Disable connector"), page);
    DisableCon->setObjectName(QStringLiteral("DisableCon"));
    DisableCon->setToolTip(QStringLiteral("Disables graphical information"));
    DisableCon->setGeometry(4, 20, 185, 18);
    connect(DisableCon, &QCheckBox::toggled, this, [this] { runGuarded([this] { DisableConClick(); }); });

    auto* rateLabel = new QLabel(QStringLiteral("Sample rate"), page);
    // As wide as its text in the font in use; the list starts after it.
    rateLabel->setGeometry(4, 40, std::max(58, rateLabel->sizeHint().width()), 20);
    const int rateLeft = std::max(64, rateLabel->geometry().right() + 2);
    SampleRate = new QComboBox(page);
    SampleRate->setObjectName(QStringLiteral("SampleRate"));
    for (const char* text : kRateTexts)
        SampleRate->addItem(QLatin1String(text));
    SampleRate->setGeometry(rateLeft, 40, 189 - rateLeft, kDropHeight);
    connect(SampleRate, &QComboBox::activated, this, [this] { runGuarded([this] { SampleRateChange(); }); });

    SampleBlink = new QCheckBox(QStringLiteral("Blink on sample"), page);
    SampleBlink->setObjectName(QStringLiteral("SampleBlink"));
    SampleBlink->setGeometry(4, 62, 185, 18);
    connect(SampleBlink, &QCheckBox::toggled, this, [this] { runGuarded([this] { SampleBlinkClick(); }); });

    SpeedButton[6] = makeSpeedButton(page, QStringLiteral("SpeedButton6"), QStringLiteral("<"),
                                     QStringLiteral("Go back"), 4, 82);
    SpeedButton[4] = makeSpeedButton(page, QStringLiteral("SpeedButton4"), QStringLiteral("?"),
                                     QStringLiteral("Click for about information"), 165, 82);
    connect(SpeedButton[6], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Config")); });
    connect(SpeedButton[4], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("About")); });
}

void MonitorWindow::buildAboutPage(QWidget* page) {
    auto* title = new QLabel(QStringLiteral("LptWatch"), page);
    QFont large = title->font();
    large.setPixelSize(16);
    large.setBold(true);
    title->setFont(large);
    title->setGeometry(4, 2, 120, 20);
    auto* version = new QLabel(QStringLiteral("Version 1.4.2"), page);
    version->setGeometry(124, 6, 66, 14);

    // Both links stay on this machine: the settings file and its folder.
    UrlLabel1 = new UrlLabel(page);
    UrlLabel1->setObjectName(QStringLiteral("UrlLabel1"));
    UrlLabel1->setText(QStringLiteral("Settings: parport.ini"));
    UrlLabel1->setURL(QUrl::fromLocalFile(ParportIni::path()).toString());
    UrlLabel1->setGeometry(4, 24, 185, 14);
    UrlLabel2 = new UrlLabel(page);
    UrlLabel2->setObjectName(QStringLiteral("UrlLabel2"));
    UrlLabel2->setText(QDir::toNativeSeparators(QFileInfo(ParportIni::path()).absolutePath()));
    UrlLabel2->setToolTip(UrlLabel2->text());
    UrlLabel2->setGeometry(4, 40, 185, 14);

    BackendLabel = new QLabel(page);
    BackendLabel->setObjectName(QStringLiteral("BackendLabel"));
    BackendLabel->setGeometry(4, 58, 185, 18);

    SpeedButton[5] = makeSpeedButton(page, QStringLiteral("SpeedButton5"), QStringLiteral("<"),
                                     QStringLiteral("Go back"), 4, 82);
    connect(SpeedButton[5], &QToolButton::clicked, this, [this] { setActivePage(QStringLiteral("Config2")); });
}

PinShape* MonitorWindow::pin(const QString& name) const { return Panel6->findChild<PinShape*>(name); }

QString MonitorWindow::ActivePage() const { return Notebook1->currentWidget()->objectName(); }

void MonitorWindow::setActivePage(const QString& page) {
    for (int i = 0; i < Notebook1->count(); ++i)
        if (Notebook1->widget(i)->objectName() == page)
            Notebook1->setCurrentIndex(i);
}

// ---- creation and settings -------------------------------------------------

void MonitorWindow::FormCreate() {
    for (uint16_t base : {0x378, 0x278, 0x3BC})
        for (uint16_t offset = 0; offset < 4; ++offset)
            GrantPortAccess(uint16_t(base + offset));
    ConnectorDisabled = false;
    setActivePage(QStringLiteral("Main"));
    ReadSettings();

    for (int i = 0; i < 3; ++i) {
        Ports[i] = FindPort(i + 1);
        if (Ports[i] != 0 && RememberedPort != 0 && RememberedPort == Ports[i])
            PortIndex = uint8_t(i);
    }
    FillPortMenu();
    BasePort = Ports[PortIndex];
    ShowPortBackend();
    ResetPortView();
    SamplePorts();
}

void MonitorWindow::FillPortMenu() {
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

void MonitorWindow::ShowPortBackend() {
    if (BasePort == 0) {
        BackendLabel->setText(QStringLiteral("No parallel port answers."));
        return;
    }
    const QString backend = QString::fromStdString(PortBackendName(BasePort));
    BackendLabel->setText(backend == QLatin1String("virtual")
                              ? QStringLiteral("Port %1: virtual (simulated)").arg(AddressText(BasePort))
                              : QStringLiteral("Port %1: %2").arg(AddressText(BasePort), backend));
}

void MonitorWindow::ReadSettings() {
    const ParportIni ini;
    HighColorBox->setSelectedColor(uint32_t(ini.readInteger(QStringLiteral("HighColor"), 0x0000FF)));
    LowColorBox->setSelectedColor(uint32_t(ini.readInteger(QStringLiteral("LowColor"), 0x00FF00)));
    HighColor = HighColorBox->SelectedColor();
    LowColor = LowColorBox->SelectedColor();
    PaintGroundPins();
    move(ini.readInteger(QStringLiteral("Left"), 298), ini.readInteger(QStringLiteral("Top"), 174));
    RememberedPort = ini.readInteger(QStringLiteral("Port"), 0);
    // Only "male" (1) turns the picture over (the item change mirrors it);
    // anything else is the female view, the default.
    ConType->setCurrentIndex(ini.readInteger(QStringLiteral("Connector"), 0) == 1 ? 1 : 0);
    // An index outside the list falls back to the default rate.
    int rate = ini.readInteger(QStringLiteral("SampleRate"), 0);
    if (rate < 0 || rate >= SampleRate->count())
        rate = 0;
    SampleRate->setCurrentIndex(rate);
    SampleRateChange();
    BeepMask = uint8_t(ini.readInteger(QStringLiteral("Beeps"), 0) & 0xFF);
    for (int k = 0; k < 3; ++k)
        BeepPanel[k]->setCaption(BeepMask & (1 << k) ? QStringLiteral("Yes") : QStringLiteral("No"));
    OnTop->setChecked(ini.readBool(QStringLiteral("OnTop"), false));
    DisableCon->setChecked(ini.readBool(QStringLiteral("DisableCon"), false));
    SampleBlink->setChecked(ini.readBool(QStringLiteral("SampleBlink"), false));
    Burst->setVisible(SampleBlink->isChecked());
}

void MonitorWindow::WriteSettings() {
    const QPoint place = pos();
    const ParportIni::Entries entries = {
        {QStringLiteral("HighColor"), int(HighColor)},
        {QStringLiteral("LowColor"), int(LowColor)},
        {QStringLiteral("Left"), place.x()},
        {QStringLiteral("Top"), place.y()},
        {QStringLiteral("Port"), BasePort},
        {QStringLiteral("Connector"), ConType->currentIndex()},
        {QStringLiteral("SampleRate"), SampleRate->currentIndex()},
        {QStringLiteral("Beeps"), BeepMask},
        {QStringLiteral("OnTop"), OnTop->isChecked() ? 1 : 0},
        {QStringLiteral("DisableCon"), DisableCon->isChecked() ? 1 : 0},
        {QStringLiteral("SampleBlink"), SampleBlink->isChecked() ? 1 : 0},
    };
    if (!ParportIni::write(entries))
        lptPlatform().message(QStringLiteral("Unable to write the settings file %1.")
                                  .arg(QDir::toNativeSeparators(ParportIni::path())),
                              QStringLiteral("LptWatch"));
}

// ---- port detection and sampling --------------------------------------------

uint16_t MonitorWindow::FindPort(int n) { return FindPortBase(n); }

void MonitorWindow::ShowPortState() {
    QString text, hint;
    if (BasePort != 0) {
        const QString held = QString::fromStdString(PortHeldBy(BasePort));
        if (!held.isEmpty()) {
            text = QStringLiteral("Held by %1: view only").arg(held.section(QLatin1Char(' '), 0, 0));
            hint = QStringLiteral("Port %1 is held by %2: LptWatch shows what it writes and writes nothing.")
                       .arg(AddressText(BasePort), held);
        } else if (PortBackendName(BasePort) == "virtual") {
            text = QStringLiteral("Port %1 is simulated (virtual)").arg(AddressText(BasePort));
            hint = QStringLiteral("No real port: set in zeph.conf or ZEPH_BACKEND, or none found.");
        }
    }
    if (text == PortState->text() && PortState->isHidden() == text.isEmpty())
        return;
    PortState->setText(text);
    PortState->setToolTip(hint);
    PortState->setVisible(!text.isEmpty());
    const int height = 108 + (text.isEmpty() ? 0 : kPortStateHeight);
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
    const uint32_t now = PortInDword(BasePort);
    LastData = uint8_t(~(now & 0xFF));
    LastStatus = uint8_t(~((now >> 8) & 0xFF));
    LastControl = uint8_t(~((now >> 16) & 0xFF));
}

void MonitorWindow::SamplePorts() {
    if (!Burst->isHidden()) {
        Timer2->stop();
        Burst->setBrushColor(HighColor);
        Timer2->start();
    }
    // With no port there is nothing to read: address 0 is no parallel port.
    if (BasePort == 0)
        return;
    const uint32_t now = PortInDword(BasePort);
    ShowPortState();
    uint8_t* last[3] = {&LastData, &LastStatus, &LastControl};
    bool beep = false;
    for (int k = 0; k < 3; ++k) {
        const uint8_t value = uint8_t((now >> (8 * k)) & 0xFF);
        if (value == *last[k])
            continue;
        *last[k] = value;
        DecPanel[k]->setCaption(QString::number(value));
        HexPanel[k]->setCaption(QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
        BinPanel[k]->setCaption(ByteToBinary(value));
        if (!ConnectorDisabled)
            PaintPins(k, value);
        if (BeepMask & (1 << k))
            beep = true;
        if (runningBitSetter && runningBitSetter->isVisible() && runningBitSetter->BitPort == BasePort + k)
            runningBitSetter->RefreshBits();
    }
    if (beep)
        lptPlatform().beep();
}

void MonitorWindow::Timer1Timer() { SamplePorts(); }

void MonitorWindow::IdleSample() { SamplePorts(); }

void MonitorWindow::SampleRateChange() {
    const int item = SampleRate->currentIndex();
    if (item <= 0) {
        Timer1->stop();
        IdleTimer->start();
        return;
    }
    IdleTimer->stop();
    Timer1->setInterval(RateTextToMs(SampleRate->itemText(item)));
    Timer1->start();
}

// ---- port choice -------------------------------------------------------------

void MonitorWindow::Port1LabelClick() {
    const uint16_t old = BasePort;
    int next = PortIndex + 1;
    if (PortIndex >= 2 || Ports[next] == 0)
        next = 0;
    PortIndex = uint8_t(next);
    BasePort = Ports[PortIndex];
    if (BasePort != old) {
        ShowPortBackend();
        ResetPortView();
    }
}

void MonitorWindow::PortMenuItemClick(QAction* item) {
    const uint16_t old = BasePort;
    BasePort = uint16_t(item->text().remove(QLatin1Char('&')).toUInt(nullptr, 16));
    if (BasePort != old) {
        ShowPortBackend();
        ResetPortView();
    }
}

// ---- the in-place editor -----------------------------------------------------

void MonitorWindow::Port1DecClick(ClickPanel* panel) {
    if (BasePort == 0)
        return;
    EditPanel = panel;
    Edit1->setParent(panel);
    Edit1->setGeometry(1, 1, panel->width() - 2, panel->height() - 2);
    Edit1->setText(panel->text());
    Edit1->show();
    Edit1->setFocus();
    Edit1->selectAll();
}

bool MonitorWindow::Edit1KeyPress(int key) {
    if (key == Qt::Key_Escape) {
        HideEditor();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    HideEditor();
    if (!EditPanel)
        return true;
    const QString text = Edit1->text();
    const int row = EditPanel->Tag();
    int value = 0;
    if (std::find(std::begin(DecPanel), std::end(DecPanel), EditPanel) != std::end(DecPanel)) {
        if (!DecimalTextToInt(text, &value)) {
            lptPlatform().message(InvalidIntegerMessage(text), QStringLiteral("LptWatch"));
            return true;
        }
    } else if (std::find(std::begin(HexPanel), std::end(HexPanel), EditPanel) != std::end(HexPanel)) {
        value = HexTextToByte(text);
    } else {
        value = BinaryTextToByte(text);
    }
    WriteRegister(row, uint8_t(value & 0xFF));
    return true;
}

void MonitorWindow::HideEditor() { Edit1->hide(); }

void MonitorWindow::WriteRegister(int row, uint8_t value) {
    if (BasePort == 0)
        return;
    PortOut(uint16_t(BasePort + row), value);
    SamplePorts();
}

bool MonitorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        bool consumed = false;
        runGuarded([&] { consumed = Edit1KeyPress(key); });
        return consumed;
    }
    return QWidget::eventFilter(watched, event);
}

void MonitorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        runGuarded([this] { FormDeactivate(); });
}

void MonitorWindow::FormDeactivate() { HideEditor(); }

void MonitorWindow::Deactivate() { HideEditor(); }

// ---- beep flags --------------------------------------------------------------

void MonitorWindow::Panel10Click(ClickPanel* panel) {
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
    for (ClickPanel* panel : BeepPanel)
        Panel10Click(panel);
}

// ---- popup commands ----------------------------------------------------------

void MonitorWindow::Bitsetter1Click() {
    HideEditor();
    if (!runningBitSetter || BasePort == 0)
        return;
    runningBitSetter->ShowRegister(PopupRow);
    runningBitSetter->SetBitSetterPort(uint16_t(BasePort + PopupRow));
    lptPlatform().showModal(runningBitSetter);
}

void MonitorWindow::Invertall1Click() {
    HideEditor();
    if (BasePort == 0)
        return;
    WriteRegister(PopupRow, uint8_t(~PortIn(uint16_t(BasePort + PopupRow))));
}

void MonitorWindow::ClearAll1Click() {
    HideEditor();
    WriteRegister(PopupRow, 0x00);
}

void MonitorWindow::SetAll1Click() {
    HideEditor();
    WriteRegister(PopupRow, 0xFF);
}

// ---- the connector picture ---------------------------------------------------

void MonitorWindow::PaintPin(PinShape* shape, bool high) { shape->setBrushColor(high ? HighColor : LowColor); }

void MonitorWindow::PaintPins(int registerOffset, uint8_t value) {
    for (const PinSpec& spec : kPins) {
        if (spec.reg != registerOffset)
            continue;
        const bool bit = (value >> spec.bit) & 1;
        PaintPin(pin(QLatin1String(spec.name)), bit != spec.inverted);
    }
}

void MonitorWindow::PaintDataPins() { PaintPins(0, LastData); }
void MonitorWindow::PaintStatusPins() { PaintPins(1, LastStatus); }
void MonitorWindow::PaintControlPins() { PaintPins(2, LastControl); }

void MonitorWindow::PaintGroundPins() {
    for (const PinSpec& spec : kPins)
        if (spec.reg < 0)
            pin(QLatin1String(spec.name))->setBrushColor(LowColor);
}

void MonitorWindow::D6MouseDown(PinShape* shape) {
    if (ConnectorDisabled || BasePort == 0 || shape->Tag() == 0)
        return;
    const uint16_t address = uint16_t(BasePort + shape->Tag() / 65536);
    const uint8_t mask = uint8_t(shape->Tag() & 0xFF);
    PortOut(address, uint8_t(PortIn(address) ^ mask));
    SamplePorts();
}

void MonitorWindow::MirrorConnector() {
    for (const auto& pair : kMirrorPairs) {
        PinShape* a = pin(QLatin1String(pair[0]));
        PinShape* b = pin(QLatin1String(pair[1]));
        const QPoint placeA = a->pos();
        a->move(b->pos());
        b->move(placeA);
    }
}

void MonitorWindow::DisableConnector() {
    ConnectorDisabled = true;
    for (const PinSpec& spec : kPins)
        pin(QLatin1String(spec.name))->setBrushColor(kDisabledGrey);
}

void MonitorWindow::EnableConnector() {
    ConnectorDisabled = false;
    PaintGroundPins();
    PaintDataPins();
    PaintStatusPins();
    PaintControlPins();
}

// ---- settings pages ----------------------------------------------------------

void MonitorWindow::ConTypeChange() { MirrorConnector(); }

void MonitorWindow::HighColorBoxChange() {
    HighColor = HighColorBox->SelectedColor();
    ResetPortView();
}

void MonitorWindow::LowColorBoxChange() {
    LowColor = LowColorBox->SelectedColor();
    // A disabled picture stays all grey; enabling it paints the grounds.
    if (!ConnectorDisabled)
        PaintGroundPins();
    ResetPortView();
}

void MonitorWindow::OnTopClick() {
    const bool wasVisible = isVisible();
    const QPoint place = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, OnTop->isChecked());
    if (wasVisible) {
        move(place);
        show();
    }
}

void MonitorWindow::DisableConClick() {
    if (DisableCon->isChecked())
        DisableConnector();
    else
        EnableConnector();
}

void MonitorWindow::SampleBlinkClick() {
    Burst->setVisible(SampleBlink->isChecked());
    if (SampleBlink->isChecked())
        Burst->setBrushColor(LowColor);
}

void MonitorWindow::Timer2Timer() {
    Burst->setBrushColor(LowColor);
    Timer2->stop();
}
