#pragma once
#include <QString>
#include <QStringList>

// Opening pages and files, starting programs: one seam, recorded in tests.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address or a document with the desktop's handler.
    virtual bool openUrl(const QString& address) = 0;
    // Starts a program detached. minimised asks for a minimised first
    // window; the desktop shell cannot give one on Linux (see shell.cpp), so
    // the program then starts as it would by itself.
    virtual bool startProgram(const QString& path, const QStringList& arguments = {},
                              bool minimised = false) = 0;
};

// Every start through it runs at the priority the program started with.
Shell& shell();
void setShell(Shell* replacement);   // nullptr restores the desktop shell
