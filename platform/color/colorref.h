#pragma once

// A colour as forms, settings, RTF colour tables and the rich-text control keep it: one integer
// 0x00BBGGRR, red in the low byte. 0x800000nn is not a colour of its own but entry nn of the
// desktop's palette (the colour of button text and the like).

namespace pelapad::platform {

class ColorRef
{
public:
    constexpr explicit ColorRef(int value = 0)
        : m_value(value)
    { }
    static constexpr ColorRef fromRgb(int red, int green, int blue)
    {
        return ColorRef(red | green << 8 | blue << 16);
    }
    // From a colour that tells its red(), green() and blue(), such as QColor.
    template <typename Color> static constexpr ColorRef of(const Color &color)
    {
        return fromRgb(color.red(), color.green(), color.blue());
    }

    constexpr int value() const { return m_value; }
    constexpr int red() const { return m_value & 0xFF; }
    constexpr int green() const { return m_value >> 8 & 0xFF; }
    constexpr int blue() const { return m_value >> 16 & 0xFF; }
    // As a colour made from red, green and blue, such as QColor.
    template <typename Color> constexpr Color to() const
    {
        return Color { red(), green(), blue() };
    }

    // Red, green and blue alone, nothing above them.
    constexpr bool isRgb() const { return m_value >= 0 && m_value <= 0xFFFFFF; }
    // An entry of the desktop's palette; paletteIndex() says which.
    constexpr bool isPaletteEntry() const { return m_value < 0; }
    constexpr int paletteIndex() const { return m_value & 0xFF; }

    bool operator==(const ColorRef &) const = default;

private:
    int m_value;
};

} // namespace pelapad::platform
