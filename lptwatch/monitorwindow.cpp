/*
 * Builds the fixed-size window: a stacked widget with four named pages and three timers whose
 * timeouts go through runGuarded, then each page's controls, and finally FormCreate. FormCreate
 * grants access to the standard port addresses, loads the settings, looks for three ports, picks
 * the remembered one and takes a first sample. The destructor stops every timer before saving, so
 * no handler runs during the save.
 */
#include "lptwatch/monitorwindow.h"
#include "lptwatch/lptplatform.h"
#include "lptwatch/portaccess.h"
#include "lptwatch/programicon.h"
#include "platform/portbackend/portbackend.h"
#include <QEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The order matches the pages built below; setActivePage and the page buttons find pages by these
// names.
const char* const kPageNames[] = {"Main", "Config", "About", "Config2"};

} // namespace

MonitorWindow::MonitorWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("LptWatch"));
    setWindowIcon(lptwatchIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(193, WindowHeight);
    QFont small = font();
    small.setPixelSize(10);
    setFont(small);

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(0, 0, 193, WindowHeight);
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
    // A zero-interval timer fires each time the event loop has nothing else to do.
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

QToolButton* MonitorWindow::makeSpeedButton(QWidget* parent, const QString& name, const QString& text,
                                            const QString& hint, int left, int top) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setGeometry(left, top, 24, 22);
    return button;
}

QString MonitorWindow::ActivePage() const { return Notebook1->currentWidget()->objectName(); }

// When no page has the name, the current page is kept.
void MonitorWindow::setActivePage(const QString& page) {
    for (int i = 0; i < Notebook1->count(); ++i)
        if (Notebook1->widget(i)->objectName() == page)
            Notebook1->setCurrentIndex(i);
}

void MonitorWindow::FormCreate() {
    // Grants the four addresses from each standard base, base to base + 3.
    for (uint16_t base : standardBases())
        for (uint16_t offset = 0; offset < 4; ++offset)
            GrantPortAccess(uint16_t(base + offset));
    ConnectorDisabled = false;
    setActivePage(QStringLiteral("Main"));
    ReadSettings();

    // If the ports found are 0x378, 0 and 0x278 and RememberedPort is 0x278, PortIndex becomes 2.
    // When nothing matches, PortIndex keeps its initial 0.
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

void MonitorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only losing activation counts; gaining it does not run FormDeactivate.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        runGuarded([this] { FormDeactivate(); });
}

