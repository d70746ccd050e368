/*
 * Parses an exercise's JSON into an ExerciseDescription, or throws an ExerciseFormatError naming
 * the file, line and field path of the first fault found. Reader::read takes the parts in a fixed
 * order: elements, valves, gauges and paths, then the diagram checks, then the start and reset
 * texts and the controls, then the modes. Text targets, conditions and paths are checked against
 * the partly built description that m_description points to. Field paths such as
 * modes[0].stages[2].passWhen are turned into lines through a map from jsonValueLines. Valve texts
 * and bands are read in a second pass from raw objects kept during the first. The description's
 * lookup helpers and the file entry points follow the Reader.
 */
#include "exercise/exercisereader.h"

#include "exercise/jsonlines.h"
#include "platform/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <type_traits>

namespace aos::exercise {
namespace {

using namespace Qt::Literals::StringLiterals;

// Walks the document, turning JSON into the description; every fault names its field.
class Reader
{
public:
    // Only a reference to json is kept, so the byte array must outlive the Reader; readExercise
    // uses the Reader within one expression while its argument lives.
    Reader(const QByteArray &json, const QString &fileName)
        : m_json(json)
        , m_fileName(fileName)
    {
    }

    ExerciseDescription read()
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(m_json, &error);
        // A syntax error is reported at the line of its offset, before the field-to-line map
        // exists.
        if (error.error != QJsonParseError::NoError) {
            throw ExerciseFormatError(m_fileName, lineAt(m_json, error.offset), QString(),
                                      u"ошибка JSON: "_s + error.errorString());
        }
        // Every later failure finds its line through this map.
        m_lines = jsonValueLines(m_json);
        if (!document.isObject())
            fail(QString(), u"ожидается объект JSON"_s);
        const QJsonObject root = document.object();

        ExerciseDescription d;
        d.fileName = m_fileName;
        d.title = string(root, QString(), u"title"_s);
        // Optional top-level fields keep the description's defaults when absent; startSpeed must
        // lie in 1..10000.
        if (root.contains("size"_L1))
            d.diagramSize = size(root["size"_L1], u"size"_s);
        if (root.contains("checkPanel"_L1))
            d.checkPanel = point(root["checkPanel"_L1], u"checkPanel"_s);
        if (root.contains("startSpeed"_L1))
            d.startSpeedFactor = quint16(integer(root["startSpeed"_L1], u"startSpeed"_s, 1, 10000));

        // Elements, valves and modes are required (an empty array is enough); gauges and paths may
        // be absent.
        d.elements = objects(root, QString(), u"elements"_s, std::bind_front(&Reader::element, this));
        d.valves = objects(root, QString(), u"valves"_s, std::bind_front(&Reader::valve, this));
        d.gauges = objects(root, QString(), u"gauges"_s, std::bind_front(&Reader::gauge, this), false);
        d.paths = objects(root, QString(), u"paths"_s, std::bind_front(&Reader::path, this), false);
        // From here on, target and condition checks look ids up in d; the pointer is cleared
        // before return, so it never outlives the local d.
        m_description = &d;
        checkDiagram(d);
        // Texts come after checkDiagram because their targets must name existing read-out
        // elements.
        d.startTexts = settings(root, QString(), u"startTexts"_s);
        d.resetTexts = settings(root, QString(), u"resetTexts"_s);
        checkControls(d);
        d.modes = objects(root, QString(), u"modes"_s, std::bind_front(&Reader::mode, this));
        checkUnique(d.modes, u"modes"_s, [](const Mode &m) { return m.id; });
        m_description = nullptr;
        return d;
    }

private:
    [[noreturn]] void fail(const QString &field, const QString &what) const
    {
        // A missing field has no line of its own: the object that lacks it has.
        QString at = field;
        while (!m_lines.contains(at) && !at.isEmpty()) {
            const qsizetype cut = std::max(at.lastIndexOf(u'.'), at.lastIndexOf(u'['));
            at = cut > 0 ? at.left(cut) : QString();
        }
        throw ExerciseFormatError(m_fileName, m_lines.value(at, 1), field.isEmpty() ? u"(весь файл)"_s : field, what);
    }

    static QString join(const QString &parent, const QString &key)
    {
        return parent.isEmpty() ? key : parent + u'.' + key;
    }

    static QString indexed(const QString &field, qsizetype index)
    {
        return field + u'[' + QString::number(index) + u']';
    }

    // 0 for a field with no line of its own.
    int lineOf(const QString &field) const { return m_lines.value(field, 0); }

    QJsonValue required(const QJsonObject &o, const QString &parent, const QString &key) const
    {
        if (!o.contains(key))
            fail(join(parent, key), u"поле отсутствует"_s);
        return o[key];
    }

    QString string(const QJsonObject &o, const QString &parent, const QString &key) const
    {
        const QJsonValue v = required(o, parent, key);
        if (!v.isString())
            fail(join(parent, key), u"ожидается строка"_s);
        return v.toString();
    }

    QString optionalString(const QJsonObject &o, const QString &parent, const QString &key) const
    {
        return o.contains(key) ? string(o, parent, key) : QString();
    }

    bool boolean(const QJsonObject &o, const QString &parent, const QString &key, bool byDefault) const
    {
        if (!o.contains(key))
            return byDefault;
        if (!o[key].isBool())
            fail(join(parent, key), u"ожидается true или false"_s);
        return o[key].toBool();
    }

    // Bounds default to ±100000. A fraction inside the range, such as 3.5, fails the whole-number
    // test after the range test.
    int integer(const QJsonValue &v, const QString &field, int min = -100000, int max = 100000) const
    {
        if (!v.isDouble())
            fail(field, u"ожидается целое число"_s);
        // The range first: a huge number would not convert to an integer at all.
        const double number = v.toDouble();
        if (number < min || number > max)
            fail(field, u"число вне допустимых пределов (%1…%2)"_s.arg(min).arg(max));
        if (number != std::floor(number))
            fail(field, u"ожидается целое число"_s);
        return int(number);
    }

    int integer(const QJsonObject &o, const QString &parent, const QString &key, int min = -100000,
                int max = 100000) const
    {
        return integer(required(o, parent, key), join(parent, key), min, max);
    }

    QList<int> numbers(const QJsonValue &v, const QString &field, int count) const
    {
        const QString notNumbers = u"ожидается массив из %1 целых чисел"_s.arg(count);
        // An array of the wrong length is refused here; anything that is not an array is refused
        // by items with the same message.
        if (v.isArray() && v.toArray().size() != count)
            fail(field, notNumbers);
        return items(v, field, notNumbers, [this](const QJsonValue &n, const QString &at) { return integer(n, at); });
    }

    QPoint point(const QJsonValue &v, const QString &field) const
    {
        const QList<int> n = numbers(v, field, 2);
        return {n[0], n[1]};
    }

    QSize size(const QJsonValue &v, const QString &field) const
    {
        const QList<int> n = numbers(v, field, 2);
        if (n[0] <= 0 || n[1] <= 0)
            fail(field, u"размеры должны быть положительными"_s);
        return {n[0], n[1]};
    }

    // Only width and height must be positive; x and y may be negative.
    QRect rect(const QJsonValue &v, const QString &field) const
    {
        const QList<int> n = numbers(v, field, 4);
        if (n[2] <= 0 || n[3] <= 0)
            fail(field, u"ширина и высота должны быть положительными"_s);
        return {n[0], n[1], n[2], n[3]};
    }

    // The items of the array `v` at `field`, each read by `item` from its value and its own
    // field ("field[i]"), in their order. Anything but an array is refused with `notArray`.
    template<typename Item, typename Result = std::invoke_result_t<Item &, const QJsonValue &, const QString &>>
    QList<Result> items(const QJsonValue &v, const QString &field, const QString &notArray, Item item) const
    {
        if (!v.isArray())
            fail(field, notArray);
        QList<Result> result;
        const QJsonArray array = v.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            result.append(item(array[i], indexed(field, i)));
        return result;
    }

    // The array of objects `key` of `o`, each read by `item` from the object and its field. An
    // array not `needed` may be absent: then there are none.
    template<typename Item, typename Result = std::invoke_result_t<Item &, const QJsonObject &, const QString &>>
    QList<Result> objects(const QJsonObject &o, const QString &parent, const QString &key, Item item,
                          bool needed = true) const
    {
        // When the list is needed, a missing key fails in required.
        if (!o.contains(key) && !needed)
            return {};
        return items(required(o, parent, key), join(parent, key), u"ожидается массив"_s,
                     [&](const QJsonValue &v, const QString &at) {
                         // Every item must itself be a JSON object; its own field path goes to
                         // item for nested errors.
                         if (!v.isObject())
                             fail(at, u"ожидается объект"_s);
                         return item(v.toObject(), at);
                     });
    }

    // Matching is exact and case-sensitive. With no match, the message lists every allowed name in
    // table order; fail never returns, so no value is needed after it.
    template<typename Choice, std::size_t N>
    Choice choice(const QJsonObject &o, const QString &parent, const QString &key,
                  const std::pair<const char *, Choice> (&choices)[N]) const
    {
        return choice(required(o, parent, key), join(parent, key), choices);
    }

    template<typename Choice, std::size_t N>
    Choice choice(const QJsonValue &v, const QString &field, const std::pair<const char *, Choice> (&choices)[N]) const
    {
        if (!v.isString())
            fail(field, u"ожидается строка"_s);
        const QString text = v.toString();
        for (const auto &[name, value] : choices) {
            if (text == QLatin1StringView(name))
                return value;
        }
        QStringList names;
        for (const auto &entry : choices)
            names.append(u"«"_s + QLatin1StringView(entry.first) + u"»"_s);
        fail(field, u"неизвестное значение «%1»; допустимы: %2"_s.arg(text, names.join(u", "_s)));
    }

    // An absent key gives an invalid QColor, which the description takes as the default. Any
    // string QColor::fromString accepts passes, named colours included.
    QColor colour(const QJsonObject &o, const QString &parent, const QString &key) const
    {
        if (!o.contains(key))
            return {};
        const QColor c = QColor::fromString(string(o, parent, key));
        if (!c.isValid())
            fail(join(parent, key), u"ожидается цвет вида #RRGGBB"_s);
        return c;
    }

    Element element(const QJsonObject &o, const QString &at) const
    {
        static constexpr std::pair<const char *, ElementKind> kinds[] = {
            {"pipe", ElementKind::Pipe},       {"arrow", ElementKind::Arrow},     {"vessel", ElementKind::Vessel},
            {"valve", ElementKind::Valve},     {"picture", ElementKind::Picture}, {"label", ElementKind::Label},
            {"readout", ElementKind::Readout}, {"button", ElementKind::Button},
        };
        static constexpr std::pair<const char *, Orientation> orientations[] = {{"horizontal", Orientation::Horizontal},
                                                                                {"vertical", Orientation::Vertical}};
        static constexpr std::pair<const char *, bool> directions[] = {{"up", true}, {"down", false}};
        static constexpr std::pair<const char *, StepAction> actions[] = {{"open", StepAction::Open},
                                                                          {"close", StepAction::Close}};
        Element e;
        // The line of the element's own object, used by checkOverlaps.
        e.line = lineOf(at);
        e.kind = choice(o, at, u"type"_s, kinds);
        e.id = string(o, at, u"id"_s);
        if (e.id.isEmpty())
            fail(join(at, u"id"_s), u"пустой идентификатор"_s);
        // Valves, labels and buttons have a size of their own: a position is enough.
        const QSize ownSize = e.kind == ElementKind::Valve     ? QSize(12, 12)
                              : e.kind == ElementKind::Button  ? QSize(18, 18)
                              : e.kind == ElementKind::Readout ? QSize(44, 21)
                              : e.kind == ElementKind::Label   ? QSize(1, 1)
                                                               : QSize();
        if (o.contains("rect"_L1))
            e.rect = rect(o["rect"_L1], join(at, u"rect"_s));
        else if (ownSize.isValid() && o.contains("at"_L1))
            e.rect = QRect(point(o["at"_L1], join(at, u"at"_s)), ownSize);
        else
            fail(join(at, ownSize.isValid() ? u"at"_s : u"rect"_s), u"поле отсутствует"_s);
        if (e.kind == ElementKind::Pipe || e.kind == ElementKind::Valve)
            e.orientation = choice(o, at, u"orientation"_s, orientations);
        if (e.kind == ElementKind::Arrow)
            e.pointsUp = choice(o, at, u"direction"_s, directions);
        e.colour = colour(o, at, u"colour"_s);
        if (e.kind == ElementKind::Label)
            e.text = string(o, at, u"text"_s);
        else
            e.text = optionalString(o, at, e.kind == ElementKind::Readout ? u"tooltip"_s : u"text"_s);
        if (e.kind == ElementKind::Picture)
            e.artwork = string(o, at, u"artwork"_s);
        else
            e.artwork = optionalString(o, at, u"artwork"_s);
        if (o.contains("font"_L1)) {
            const QString field = join(at, u"font"_s);
            if (!o["font"_L1].isObject())
                fail(field, u"ожидается объект"_s);
            const QJsonObject font = o["font"_L1].toObject();
            // A font object must give a size in 4..72; bold defaults to false.
            e.fontSize = integer(font, field, u"size"_s, 4, 72);
            e.bold = boolean(font, field, u"bold"_s, false);
        }
        if (e.kind == ElementKind::Button) {
            // The control id is checked later, in checkControls, once valves and gauges are read.
            e.control = string(o, at, u"control"_s);
            e.action = choice(o, at, u"action"_s, actions);
            // A button needs at least one of text and artwork; the fault is filed under text.
            if (e.text.isEmpty() && e.artwork.isEmpty())
                fail(join(at, u"text"_s), u"у кнопки нет ни надписи, ни рисунка"_s);
        }
        return e;
    }

    // An absent key gives an empty list. Every value must be a string and every key a panel line
    // or a read-out id.
    TextSettings settings(const QJsonObject &o, const QString &parent, const QString &key) const
    {
        TextSettings result;
        if (!o.contains(key))
            return result;
        const QString field = join(parent, key);
        if (!o[key].isObject())
            fail(field, u"ожидается объект вида {\"строка или показание\": \"текст\"}"_s);
        const QJsonObject texts = o[key].toObject();
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const QString at = join(field, it.key());
            if (!it.value().isString())
                fail(at, u"ожидается строка"_s);
            checkTextTarget(it.key(), at);
            result.append({it.key(), it.value().toString()});
        }
        return result;
    }

    // Accepts the four panel line names, or the id of an element of kind read-out. While
    // m_description is null, any other name fails.
    void checkTextTarget(const QString &target, const QString &field) const
    {
        for (const char *line : kLineNames) {
            if (target == QLatin1StringView(line))
                return;
        }
        const Element *e = m_description ? m_description->element(target) : nullptr;
        if (!e || e->kind != ElementKind::Readout)
            fail(field, u"нет такой строки или показания «%1»"_s.arg(target));
    }

    // Bands may be absent or overlap; the engine applies the first one that contains the flow.
    // from equal to to makes a one-value band.
    QList<FlowBand> bands(const QJsonObject &o, const QString &parent, const QString &key) const
    {
        return objects(
            o, parent, key,
            [&](const QJsonObject &b, const QString &at) {
                FlowBand band;
                band.from = integer(b, at, u"from"_s);
                band.to = integer(b, at, u"to"_s);
                if (band.to < band.from)
                    fail(join(at, u"to"_s), u"конец диапазона меньше начала"_s);
                band.texts = settings(b, at, u"set"_s);
                return band;
            },
            false);
    }

    // Only the kind and, for throttles, the numbers and read-out id are read here. onOpen, onClose
    // and the bands are read in checkControls from the raw object saved in m_rawValves, once
    // read-out elements are known.
    Valve valve(const QJsonObject &o, const QString &at) const
    {
        static constexpr std::pair<const char *, ValveKind> kinds[] = {{"onoff", ValveKind::OnOff},
                                                                       {"throttle", ValveKind::Throttle}};
        Valve v;
        v.id = string(o, at, u"id"_s);
        v.kind = choice(o, at, u"kind"_s, kinds);
        if (v.kind == ValveKind::Throttle) {
            v.step = integer(o, at, u"step"_s, 1, 10000);
            v.max = integer(o, at, u"max"_s, 1, 100000);
            // limit defaults to max and must lie in 1..max, so with max 40 a limit of 50 is
            // refused.
            v.limit = o.contains("limit"_L1) ? integer(o, at, u"limit"_s, 1, v.max) : v.max;
            v.flowReadout = optionalString(o, at, u"readout"_s);
        }
        // Appended in the order objects() reads the valves, so index i matches d.valves[i] in
        // checkControls.
        m_rawValves.append({at, o});
        return v;
    }

    Gauge gauge(const QJsonObject &o, const QString &at) const
    {
        Gauge g;
        g.id = string(o, at, u"id"_s);
        g.readout = string(o, at, u"readout"_s);
        g.step = integer(o, at, u"step"_s, 1, 10000);
        // floor defaults to 0 and reset defaults to floor; alert text is required only when
        // alertAbove is given.
        g.floor = o.contains("floor"_L1) ? integer(o, at, u"floor"_s) : 0;
        g.resetValue = o.contains("reset"_L1) ? integer(o, at, u"reset"_s) : g.floor;
        if (o.contains("alertAbove"_L1)) {
            g.alertAbove = integer(o, at, u"alertAbove"_s);
            g.alert = string(o, at, u"alert"_s);
        }
        return g;
    }

    FlowPath path(const QJsonObject &o, const QString &at) const
    {
        static constexpr std::pair<const char *, PaintRoutine> routines[] = {
            {"down", PaintRoutine::Downward}, {"up", PaintRoutine::Upward}, {"right", PaintRoutine::Rightward}};
        FlowPath p;
        p.id = string(o, at, u"id"_s);
        // runs is required; each run's pipe is checked later, in checkDiagram.
        p.runs = objects(o, at, u"runs"_s, [&](const QJsonObject &r, const QString &runAt) {
            PathRun run;
            run.pipe = string(r, runAt, u"pipe"_s);
            run.routine = choice(r, runAt, u"routine"_s, routines);
            if (r.contains("bottomInset"_L1))
                run.bottomInset = integer(r, runAt, u"bottomInset"_s, 0, 100);
            return run;
        });
        return p;
    }

    // An absent list gives no conditions, which the engine treats as always holding.
    Conditions conditions(const QJsonObject &o, const QString &parent, const QString &key) const
    {
        return objects(o, parent, key, std::bind_front(&Reader::condition, this), false);
    }

    Condition condition(const QJsonObject &o, const QString &at) const
    {
        static constexpr std::pair<const char *, LastStep> steps[] = {
            {"none", LastStep::None},
            {"opened", LastStep::Opened},
            {"openedPastLimit", LastStep::OpenedPastLimit},
            {"closedPartly", LastStep::ClosedPartly},
            {"closedToZero", LastStep::ClosedToZero},
        };
        Condition c;
        // The subject key decides the kind, tried in the order valve, readout, path. When several
        // are present, the first one wins; for a valve, open beats flow, which beats lastStep.
        if (o.contains("valve"_L1)) {
            c.subject = string(o, at, u"valve"_s);
            // Conditions are read only within modes, after m_description has been set.
            const Valve *v = m_description->valve(c.subject);
            if (!v)
                fail(join(at, u"valve"_s), u"нет такого крана «%1»"_s.arg(c.subject));
            if (o.contains("open"_L1)) {
                c.kind = Condition::Kind::ValveOpen;
                c.expected = boolean(o, at, u"open"_s, true);
            } else if (o.contains("flow"_L1) || o.contains("lastStep"_L1)) {
                // Flow and last-step conditions are refused on on/off valves, which track neither.
                if (v->kind != ValveKind::Throttle)
                    fail(join(at, u"valve"_s), u"кран «%1» не регулирующий"_s.arg(c.subject));
                if (o.contains("flow"_L1)) {
                    c.kind = Condition::Kind::ValveFlow;
                    const QList<int> range = numbers(o["flow"_L1], join(at, u"flow"_s), 2);
                    c.from = range[0];
                    c.to = range[1];
                } else {
                    c.kind = Condition::Kind::LastStepIn;
                    c.steps = items(
                        o["lastStep"_L1], join(at, u"lastStep"_s), u"ожидается массив"_s,
                        [&](const QJsonValue &name, const QString &nameAt) { return choice(name, nameAt, steps); });
                }
            } else {
                fail(at, u"у условия на кран нет ни «open», ни «flow», ни «lastStep»"_s);
            }
        } else if (o.contains("readout"_L1)) {
            c.subject = string(o, at, u"readout"_s);
            checkTextTarget(c.subject, join(at, u"readout"_s));
            // Without range, text is required and compared exactly with the shown text.
            if (o.contains("range"_L1)) {
                c.kind = Condition::Kind::ReadoutRange;
                const QList<int> range = numbers(o["range"_L1], join(at, u"range"_s), 2);
                c.from = range[0];
                c.to = range[1];
            } else {
                c.kind = Condition::Kind::ReadoutText;
                c.text = string(o, at, u"text"_s);
            }
        } else if (o.contains("path"_L1)) {
            c.kind = Condition::Kind::PathPainted;
            c.subject = string(o, at, u"path"_s);
            checkPath(c.subject, join(at, u"path"_s));
            // painted defaults to true, and open above does the same.
            c.expected = boolean(o, at, u"painted"_s, true);
        } else {
            fail(at, u"условие должно называть «valve», «readout» или «path»"_s);
        }
        return c;
    }

    void checkPath(const QString &id, const QString &field) const
    {
        if (!m_description->path(id))
            fail(field, u"нет такого пути «%1»"_s.arg(id));
    }

    QList<ConditionalText> conditionalTexts(const QJsonObject &o, const QString &parent, const QString &key) const
    {
        return objects(
            o, parent, key,
            [&](const QJsonObject &t, const QString &at) {
                ConditionalText text;
                text.when = conditions(t, at, u"when"_s);
                text.line = string(t, at, u"line"_s);
                checkTextTarget(text.line, join(at, u"line"_s));
                text.text = string(t, at, u"text"_s);
                return text;
            },
            false);
    }

    Stage stage(const QJsonObject &o, const QString &at) const
    {
        Stage s;
        s.line = lineOf(at);
        if (o.contains("title"_L1))
            s.title = string(o, at, u"title"_s);
        if (o.contains("instruction"_L1))
            s.instruction = string(o, at, u"instruction"_s);
        // Checked here because conditions() accepts an absent key; an empty passWhen array is
        // allowed and passes at any check.
        if (!o.contains("passWhen"_L1))
            fail(join(at, u"passWhen"_s), u"поле отсутствует"_s);
        s.passWhen = conditions(o, at, u"passWhen"_s);
        s.failures = conditionalTexts(o, at, u"failures"_s);
        if (o.contains("onPass"_L1)) {
            const QString field = join(at, u"onPass"_s);
            if (!o["onPass"_L1].isObject())
                fail(field, u"ожидается объект"_s);
            const QJsonObject pass = o["onPass"_L1].toObject();
            s.passTexts = conditionalTexts(pass, field, u"texts"_s);
            if (pass.contains("paint"_L1)) {
                s.paint = items(pass["paint"_L1], join(field, u"paint"_s), u"ожидается массив путей"_s,
                                [&](const QJsonValue &id, const QString &idField) {
                                    if (!id.isString())
                                        fail(idField, u"ожидается строка"_s);
                                    checkPath(id.toString(), idField);
                                    return id.toString();
                                });
            }
            if (pass.contains("speed"_L1))
                s.speedFactor = quint16(integer(pass, field, u"speed"_s, 1, 10000));
        }
        // Even an empty array sets the optional, which makes the engine rewind after each check
        // and count the stage as staying passed.
        if (o.contains("staysPassedWhile"_L1))
            s.staysPassedWhile = conditions(o, at, u"staysPassedWhile"_s);
        return s;
    }

    Mode mode(const QJsonObject &o, const QString &at) const
    {
        Mode m;
        m.line = lineOf(at);
        m.id = string(o, at, u"id"_s);
        m.menuText = string(o, at, u"menu"_s);
        m.objectName = optionalString(o, at, u"objectName"_s);
        m.onChoose = settings(o, at, u"onChoose"_s);
        m.restartsStages = boolean(o, at, u"restartStages"_s, false);
        m.alert = optionalString(o, at, u"alert"_s);
        // Stages may be absent, and checkStages then skips the mode; mode ids are checked for
        // repeats in read() once all modes are read.
        m.stages = objects(o, at, u"stages"_s, std::bind_front(&Reader::stage, this), false);
        m.done = settings(o, at, u"done"_s);
        m.afterCheck = objects(
            o, at, u"afterCheck"_s,
            [&](const QJsonObject &a, const QString &afterAt) {
                AfterCheckPaint paint;
                paint.when = conditions(a, afterAt, u"when"_s);
                paint.path = string(a, afterAt, u"paint"_s);
                checkPath(paint.path, join(afterAt, u"paint"_s));
                return paint;
            },
            false);
        return m;
    }

    // Compares every pair and reports the first repeat at the later item's id field: ids a, b, a
    // give elements[2].id.
    template<typename List, typename Id>
    void checkUnique(const List &list, const QString &field, Id id) const
    {
        for (int i = 0; i < list.size(); ++i) {
            for (int j = 0; j < i; ++j) {
                if (id(list[i]) == id(list[j]))
                    fail(indexed(field, i) + u".id"_s, u"идентификатор «%1» повторяется"_s.arg(id(list[i])));
            }
        }
    }

    // Each run's pipe must name an element of kind pipe; element ids are checked for repeats
    // first, so lookups by id are unambiguous.
    void checkDiagram(const ExerciseDescription &d) const
    {
        checkUnique(d.elements, u"elements"_s, [](const Element &e) { return e.id; });
        for (int i = 0; i < d.paths.size(); ++i) {
            for (int r = 0; r < d.paths[i].runs.size(); ++r) {
                const Element *e = d.element(d.paths[i].runs[r].pipe);
                if (!e || e->kind != ElementKind::Pipe) {
                    fail(u"paths[%1].runs[%2].pipe"_s.arg(i).arg(r),
                         u"на схеме нет трубы «%1»"_s.arg(d.paths[i].runs[r].pipe));
                }
            }
        }
        checkUnique(d.paths, u"paths"_s, [](const FlowPath &p) { return p.id; });
    }

    // Valves and gauges name diagram elements; their texts are read once the read-outs are known.
    void checkControls(ExerciseDescription &d) const
    {
        checkUnique(d.valves, u"valves"_s, [](const Valve &v) { return v.id; });
        // Each valve id must name a valve symbol on the diagram; a throttle's read-out is checked
        // before its bands.
        for (int i = 0; i < d.valves.size(); ++i) {
            Valve &v = d.valves[i];
            const auto &[at, o] = m_rawValves[i];
            const Element *e = d.element(v.id);
            if (!e || e->kind != ElementKind::Valve)
                fail(join(at, u"id"_s), u"на схеме нет крана «%1»"_s.arg(v.id));
            if (v.kind == ValveKind::OnOff) {
                v.onOpen = settings(o, at, u"onOpen"_s);
                v.onClose = settings(o, at, u"onClose"_s);
                continue;
            }
            if (!v.flowReadout.isEmpty())
                checkTextTarget(v.flowReadout, join(at, u"readout"_s));
            v.opening = bands(o, at, u"opening"_s);
            v.closing = bands(o, at, u"closing"_s);
        }
        // Gauge read-outs must be panel lines or read-out elements.
        for (int i = 0; i < d.gauges.size(); ++i)
            checkTextTarget(d.gauges[i].readout, u"gauges[%1].readout"_s.arg(i));
        for (const Element &e : d.elements) {
            if (e.kind == ElementKind::Button && !d.valve(e.control) && !d.gauge(e.control)) {
                // The element's index is recovered from its address within the list, to name its
                // field.
                const int index = int(&e - d.elements.constData());
                fail(u"elements[%1].control"_s.arg(index), u"нет такого крана или показателя «%1»"_s.arg(e.control));
            }
        }
    }

    const QByteArray &m_json;
    QString m_fileName;
    QHash<QString, int> m_lines;
    const ExerciseDescription *m_description = nullptr;
    mutable QList<std::pair<QString, QJsonObject>> m_rawValves;
};

// Joins file and line with the problem, adding the field only when one is given.
QString formatErrorText(const QString &fileName, int line, const QString &field, const QString &problem)
{
    const QString where = u"Файл упражнения %1, строка %2"_s.arg(fileName).arg(line);
    if (field.isEmpty())
        return where + u": "_s + problem;
    return where + u", поле «%1»: %2"_s.arg(field, problem);
}

} // namespace

// Keeps line, field and problem apart from the full text, so checkExerciseFile can build its own
// finding from them.
ExerciseFormatError::ExerciseFormatError(const QString &fileName, int line, const QString &field,
                                         const QString &problem)
    : AppError(formatErrorText(fileName, line, field, problem))
    , line(line)
    , field(field)
    , problem(problem)
{
}

// Linear search returning the first element with the id, or null when there is none; the other
// lookups work the same way.
const Element *ExerciseDescription::element(QStringView id) const
{
    const auto it = std::find_if(elements.begin(), elements.end(), [&](const Element &e) { return e.id == id; });
    return it == elements.end() ? nullptr : &*it;
}

const Valve *ExerciseDescription::valve(QStringView id) const
{
    const auto it = std::find_if(valves.begin(), valves.end(), [&](const Valve &v) { return v.id == id; });
    return it == valves.end() ? nullptr : &*it;
}

const Gauge *ExerciseDescription::gauge(QStringView id) const
{
    const auto it = std::find_if(gauges.begin(), gauges.end(), [&](const Gauge &g) { return g.id == id; });
    return it == gauges.end() ? nullptr : &*it;
}

const FlowPath *ExerciseDescription::path(QStringView id) const
{
    const auto it = std::find_if(paths.begin(), paths.end(), [&](const FlowPath &p) { return p.id == id; });
    return it == paths.end() ? nullptr : &*it;
}

ExerciseDescription readExercise(const QByteArray &json, const QString &fileName)
{
    return Reader(json, fileName).read();
}

// Messages name only the file's base name, not its folder; a file that cannot be opened throws a
// plain AppError.
ExerciseDescription readExerciseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError::cannotOpenFile(path);
    return readExercise(file.readAll(), QFileInfo(path).fileName());
}

} // namespace aos::exercise
