/*
 * Reads the web site and support addresses from the links INI file in the program folder. When no
 * support key is set, it derives the support page from the site address. Either address is opened
 * through the desktop shell, and an empty one instead gets a message naming the missing key.
 */
#include "shell/weblinks.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/shell.h"
#include <QSettings>
#include <QUrl>

namespace {
QString linkSetting(const QString& key) {
    const QSettings links(programFile(linksFileName()), QSettings::IniFormat);
    // Trimmed, so a value of only spaces counts as unset and leads to the message in openAddress.
    return links.value(key).toString().trimmed();
}

QString supportPageOf(const QString& website) {
    QUrl root(website);
    // A relative or host-less address yields an empty string. A site with host h, path /a, a query
    // and a fragment becomes host h with path /support.htm and neither of the others.
    if (!root.isValid() || root.host().isEmpty()) return {};
    root.setPath(QStringLiteral("/support.htm"));
    root.setQuery(QString());
    root.setFragment(QString());
    return root.toString();
}

void openAddress(const QString& address, const QString& key) {
    if (address.isEmpty()) {
        dialogs().message(QStringLiteral("No web address is set for \"%1\" in %2 in the program folder.")
                              .arg(key, linksFileName()),
                          {}, Dialogs::Icon::Information);
        return;
    }
    // The desktop opens the page in its own browser window, so there is no
    // owner window to give; its answer changes nothing here.
    shell().openUrl(address);
}
}

QString linksFileName() { return QStringLiteral("wirebench-links.ini"); }

QString websiteAddress() { return linkSetting(QStringLiteral("website")); }

QString supportAddress() {
    const QString support = linkSetting(QStringLiteral("support"));
    // An explicit support key wins even when the website key is empty. Only an empty support value
    // falls back to the website.
    return support.isEmpty() ? supportPageOf(websiteAddress()) : support;
}

void openWebsite() { openAddress(websiteAddress(), QStringLiteral("website")); }
void openSupportPage() { openAddress(supportAddress(), QStringLiteral("support")); }
