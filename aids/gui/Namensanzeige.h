// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label for a file name that may be longer than the label is wide: it shows the name whole when
// it fits, otherwise its beginning and its end with "…" in the middle, so that the directory's
// start and the file's own name stay readable (the file's own name whole, when it leaves room for
// a part of its directory). The whole name is always the tooltip.

#include <QLabel>
#include <QString>

namespace folian {

class Namensanzeige : public QLabel {
    Q_OBJECT
  public:
    explicit Namensanzeige(QWidget* eltern = nullptr);

    void NameSetzen(const QString& name);
    const QString& Name() const { return name_; }

  protected:
    void resizeEvent(QResizeEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

  private:
    void kuerzen();
    QString name_;
};

}  // namespace folian
