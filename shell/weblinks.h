#pragma once
#include <QString>

// The product web site and its support page. Their addresses are kept in
// wirebench-links.ini in the program folder (keys "website" and "support");
// without a "support" key the support page is "support.htm" at the root of
// the web site.
QString websiteAddress();
QString supportAddress();
QString linksFileName();

// Ask the desktop to open the page; the desktop's answer is not reported.
// An address missing from the links file gets a message saying so.
void openWebsite();
void openSupportPage();
