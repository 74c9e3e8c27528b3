#pragma once

// The page that prints, in twips: its size and orientation (the page metrics) and the margins
// of its text.

namespace pelapad::platform {

// The printer's page in twips; without a printer, a portrait 12240 x 15240 page.
struct PageMetrics
{
    int width = 12240;
    int height = 15240;
    int orientation = 1; // 1 portrait, 2 landscape
    bool operator==(const PageMetrics &) const = default;
};

// Where the text of a page begins and ends, from the page's edges as it lies.
struct PageMargins
{
    int left = 420;
    int top = 480;
    int right = 600;
    int bottom = 543;
    bool operator==(const PageMargins &) const = default;
};

// The page as it lies (width and height turned when landscape) and its margins. One layout
// feeds the page metrics, the preview and every print: the one chosen in Page Setup, else the
// printer's page with these margins.
struct PageLayout
{
    PageMetrics page;
    PageMargins margins;
    bool operator==(const PageLayout &) const = default;
};

} // namespace pelapad::platform
