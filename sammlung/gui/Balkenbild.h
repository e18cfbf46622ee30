// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bar chart of a few counts, drawn in the palette's colours (the bars in the highlight colour,
// the texts in the text colour), so that it reads in light and dark themes alike. A screen
// reader gets the same counts as the chart's description.

#include <QString>
#include <QWidget>
#include <cstdint>
#include <utility>
#include <vector>

namespace folian {

class Balkenbild : public QWidget {
    Q_OBJECT
  public:
    explicit Balkenbild(QWidget* eltern = nullptr);

    // The bars from top to bottom: their names and counts.
    void Setzen(std::vector<std::pair<QString, std::int64_t>> balken);
    const std::vector<std::pair<QString, std::int64_t>>& Balken() const { return balken_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* ereignis) override;

  private:
    std::vector<std::pair<QString, std::int64_t>> balken_;
};

}  // namespace folian
