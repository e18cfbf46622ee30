// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer: a window with the help file, opened at the topic of a context number.

#include <QString>
#include <QWidget>
#include <functional>

class QTextBrowser;

namespace folian {

class Hilfefenster : public QWidget {
    Q_OBJECT
  public:
    explicit Hilfefenster(QWidget* eltern = nullptr);

    // Shows `datei` (the help file's full path) at the topic of `kontext`.
    void Zeigen(const QString& datei, int kontext);

    // Prepares the help file's text before it is shown (the card window puts the keys that are
    // active into it); none: the text as it stands.
    using Aufbereitung = std::function<QString(const QString& html)>;
    void AufbereitungSetzen(Aufbereitung aufbereitung);

    QTextBrowser* Browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace folian
