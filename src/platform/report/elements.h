#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "platform/report/display_format.h"
#include "platform/report/font.h"
#include "platform/report/page.h"

namespace report {

class Band;
class Group;

enum class ElementKind { Label, DBText, DBCalc, Variable, SystemVariable, Image, Line, Shape, CheckMark };

// When an element of a group header prints: each time, or only where the header is repeated at the
// top of a page that starts inside the group (a "continued" mark).
enum class PrintOn : uint8_t { Always, Continuation };

// A piece of a band as designed: a box in millimetres from the band's top left corner (x from the
// left margin). Elements are never drawn themselves: the filling turns them into page items.
class Element {
  public:
    virtual ~Element() = default;
    ElementKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    Band* band() const { return band_; }

    void setGeometry(double left, double top, double width, double height) {
        left_ = left;
        top_ = top;
        width_ = width;
        height_ = height;
    }
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setLeft(double v) { left_ = v; }
    void setTop(double v) { top_ = v; }
    void setWidth(double v) { width_ = v; }
    void setHeight(double v) { height_ = v; }

    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    PrintOn printOn() const { return printOn_; }
    void setPrintOn(PrintOn p) { printOn_ = p; }

  protected:
    Element(ElementKind kind, QString name) : kind_(kind), name_(std::move(name)) {}

  private:
    friend class Band;
    ElementKind kind_;
    QString name_;
    Band* band_ = nullptr;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    PrintOn printOn_ = PrintOn::Always;
};

// An element that prints text in a font. Text stands at the top of its box, placed by its
// alignment. Text from the data is cut at the box's edge (on the side away from the alignment)
// unless the element sizes itself to its text or wraps; captions and numbers are never cut.
class TextElement : public Element {
  public:
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }
    void setFont(const QString& family, double size, bool bold = false, bool italic = false) {
        font_ = Font{family, size, bold, italic, false};
    }
    Align alignment() const { return alignment_; }
    void setAlignment(Align a) { alignment_ = a; }
    // The box takes the width of its text, keeping the edge of its alignment where it is.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool v) { autoSize_ = v; }
    // Wrapped at blanks within the box's width; in a band that stretches, the box grows downwards.
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v) { wordWrap_ = v; }
    QColor color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }
    // A text that does not fit its box (neither sized to its text nor wrapped nor cut) draws
    // smaller, by half points down to minPoints, on the line's baseline, rather than past the box
    // and over its neighbours; still too wide at minPoints, it draws at minPoints. 0: at its size.
    double shrinkLimit() const { return shrinkLimit_; }
    void setShrinkToFit(double minPoints) { shrinkLimit_ = minPoints; }

    // A text that names what its rows belong to (a group, a cost object) stands whole in one place
    // and elsewhere only reminds the reader of it: at most `lines` lines, the last one ending in an
    // ellipsis where the text goes on (0: never shortened). It is a reminder in a header repeated at
    // the top of a page and, with wholeOnce, wherever it prints a text it printed whole before in the
    // same run.
    int reminderLines() const { return reminderLines_; }
    bool wholeOnce() const { return wholeOnce_; }
    void setReminder(int lines, bool wholeOnce = false) {
        reminderLines_ = lines;
        wholeOnce_ = wholeOnce;
    }

  protected:
    using Element::Element;

  private:
    Font font_;
    Align alignment_ = Align::Left;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    QColor color_ = Qt::black;
    double shrinkLimit_ = 0;
    int reminderLines_ = 0;
    bool wholeOnce_ = false;
};

// Fixed text; the caption is set by the layout or by code (for one filling, by its hooks).
class Label : public TextElement {
  public:
    explicit Label(QString name) : TextElement(ElementKind::Label, std::move(name)) {}
    const QString& caption() const { return caption_; }
    void setCaption(const QString& c) { caption_ = c; }

  private:
    QString caption_;
};

// A field of the data pipeline's current row, through a display format.
class DBText : public TextElement {
  public:
    explicit DBText(QString name) : TextElement(ElementKind::DBText, std::move(name)) {}
    const QString& dataField() const { return field_; }
    void setDataField(const QString& f) { field_ = f; }
    const DisplayFormat& displayFormat() const { return format_; }
    void setDisplayFormat(const QString& f) { format_ = DisplayFormat(f); }

  private:
    QString field_;
    DisplayFormat format_;
};

// The sum (or count) of a field over the rows of a group: in a group's header or footer band it
// restarts with each new group, elsewhere it runs over the whole report, unless a reset group is
// set. Amounts are summed in fixed point; the sums are the filling's (FillContext::sum).
class DBCalc : public TextElement {
  public:
    enum class Type { Sum, Count };
    explicit DBCalc(QString name) : TextElement(ElementKind::DBCalc, std::move(name)) {}
    const QString& dataField() const { return field_; }
    void setDataField(const QString& f) { field_ = f; }
    Type calcType() const { return type_; }
    void setCalcType(Type t) { type_ = t; }
    const DisplayFormat& displayFormat() const { return format_; }
    void setDisplayFormat(const QString& f) { format_ = DisplayFormat(f); }
    Group* resetGroup() const { return resetGroup_; }
    void setResetGroup(Group* g) { resetGroup_ = g; }

  private:
    QString field_;
    Type type_ = Type::Sum;
    DisplayFormat format_;
    Group* resetGroup_ = nullptr;
};

// A value that code sets, typically in a band's before-print hook (FillContext::setValue); a
// currency amount by default, zero until set.
class Variable : public TextElement {
  public:
    explicit Variable(QString name) : TextElement(ElementKind::Variable, std::move(name)) {}
    const DisplayFormat& displayFormat() const { return format_; }
    void setDisplayFormat(const QString& f) { format_ = DisplayFormat(f); }

  private:
    DisplayFormat format_;
};

// Values of the printing itself.
class SystemVariable : public TextElement {
  public:
    enum class Type { PrintDateTime, PrintDate, PrintTime, PageNumber, PageNofM };
    explicit SystemVariable(QString name) : TextElement(ElementKind::SystemVariable, std::move(name)) {}
    Type variableType() const { return type_; }
    void setVariableType(Type t) { type_ = t; }
    // Dates and times: a display format; empty for the module's short date (and time).
    const DisplayFormat& displayFormat() const { return format_; }
    void setDisplayFormat(const QString& f) { format_ = DisplayFormat(f); }
    // Page numbers: %1 stands for the page number, %2 for the page count.
    const QString& pageTemplate() const { return template_; }
    void setPageTemplate(const QString& t) { template_ = t; }

  private:
    Type type_ = Type::PrintDateTime;
    DisplayFormat format_;
    QString template_;
};

// A bitmap stretched into its box.
class ImageElement : public Element {
  public:
    explicit ImageElement(QString name) : Element(ElementKind::Image, std::move(name)) {}
    const QImage& image() const { return image_; }
    void setImage(const QImage& i) { image_ = i; }
    void clear() { image_ = QImage(); }

  private:
    QImage image_;
};

// A line along one edge of its box.
class Line : public Element {
  public:
    enum class Position { Top, Bottom, Left, Right };
    explicit Line(QString name) : Element(ElementKind::Line, std::move(name)) {}
    Position position() const { return position_; }
    void setPosition(Position p) { position_ = p; }
    double weight() const { return weight_; }  // points
    void setWeight(double w) { weight_ = w; }
    QColor color() const { return color_; }
    void setColor(const QColor& c) { color_ = c; }

  private:
    Position position_ = Position::Top;
    double weight_ = 0.75;
    QColor color_ = Qt::black;
};

// A rectangle or ellipse with a fill colour.
class Shape : public Element {
  public:
    enum class Type { Rectangle, Ellipse };
    explicit Shape(QString name) : Element(ElementKind::Shape, std::move(name)) {}
    Type shapeType() const { return type_; }
    void setShapeType(Type t) { type_ = t; }
    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& c) { brush_ = c; }
    QColor penColor() const { return penColor_; }
    void setPenColor(const QColor& c) { penColor_ = c; }
    double penWidth() const { return penWidth_; }  // points, 0 for no outline
    void setPenWidth(double w) { penWidth_ = w; }

  private:
    Type type_ = Type::Rectangle;
    QColor brush_ = Qt::white;
    QColor penColor_ = Qt::black;
    double penWidth_ = 0;
};

// A box, with an X in it when checked.
class CheckMark : public Element {
  public:
    explicit CheckMark(QString name) : Element(ElementKind::CheckMark, std::move(name)) {}
    bool isChecked() const { return checked_; }
    void setChecked(bool c) { checked_ = c; }

  private:
    bool checked_ = false;
};

}  // namespace report
