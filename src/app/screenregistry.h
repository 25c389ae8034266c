#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace corvane::ui {
class AppContext;
class Screen;
} // namespace corvane::ui

namespace corvane::app {

// Which screen each name of the menu opens. Subsystems register their screens here;
// a name without a factory opens nothing.
class ScreenRegistry
{
public:
    using Factory = std::function<ui::Screen *(ui::AppContext &)>;

    void add(const QString &name, Factory factory) { m_factories.insert(name, std::move(factory)); }
    bool has(const QString &name) const { return m_factories.contains(name); }
    ui::Screen *create(const QString &name, ui::AppContext &ctx) const;
    // The names with a screen, sorted.
    QStringList names() const;

    // Every screen built so far.
    static ScreenRegistry standard();

private:
    QHash<QString, Factory> m_factories;
};

} // namespace corvane::app
