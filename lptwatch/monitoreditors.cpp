/*
 * Edits a register in place. A click lays the one shared line editor over the clicked value cell,
 * and Enter parses the text by the cell's column and writes that row's register, while Escape or
 * deactivation only hides the editor. The popup commands act on PopupRow, the row last
 * right-clicked. Every write goes through WriteRegister, which resamples so the table shows the
 * new value.
 */
#include "lptwatch/monitorwindow.h"
#include "lptwatch/bitsetter.h"
#include "lptwatch/clickpanel.h"
#include "lptwatch/lptplatform.h"
#include "lptwatch/portaccess.h"
#include "lptwatch/valuetext.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

// The in-place value editor of the register table and the popup commands
// that write a whole register or open the Bit Setter on it.

void MonitorWindow::Port1DecClick(ClickPanel* panel) {
    if (BasePort == 0)
        return;
    EditPanel = panel;
    // Reparented into the clicked cell and inset one pixel, so it covers the caption but not the
    // frame.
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
    // The column is known by which array holds the edited panel; a cell in neither the decimal nor
    // the hex column is read as binary.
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
    // Only the low byte is written: decimal 300 writes 44.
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
        // Returning true keeps Enter and Escape from reaching the line editor; every other key is
        // passed on.
        return consumed;
    }
    return QWidget::eventFilter(watched, event);
}

void MonitorWindow::FormDeactivate() { HideEditor(); }

void MonitorWindow::Deactivate() { HideEditor(); }

void MonitorWindow::Bitsetter1Click() {
    HideEditor();
    if (!runningBitSetter || BasePort == 0)
        return;
    // PopupRow is 0, 1 or 2, so the Bit Setter opens on BasePort plus that register offset.
    runningBitSetter->ShowRegister(PopupRow);
    runningBitSetter->SetBitSetterPort(uint16_t(BasePort + PopupRow));
    lptPlatform().showModal(runningBitSetter);
}

void MonitorWindow::Invertall1Click() {
    HideEditor();
    if (BasePort == 0)
        return;
    // Inverts what the port holds now, not the table's value: 0x0F becomes 0xF0.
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

