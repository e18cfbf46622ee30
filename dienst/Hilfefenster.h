// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer: a window with the help file, opened at the topic of a context number.

#include <QWidget>

class QTextBrowser;

namespace folian {

class Hilfefenster : public QWidget {
    Q_OBJECT
  public:
    explicit Hilfefenster(QWidget* eltern = nullptr);

    // Shows `datei` (the help file's full path) at the topic of `kontext`.
    void Zeigen(const QString& datei, int kontext);

    QTextBrowser* Browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace folian
