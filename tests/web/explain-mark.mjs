// Where the mark around the point explained stands, in CSS pixels from the
// canvas's top left, or null while it is hidden: of a Playwright page or
// one of engines.mjs's, which both evaluate a function in the page.
export const markAt = (page) =>
  page.evaluate(() => {
    const mark = document.getElementById('explain-mark');
    const box = document.getElementById('vantrel').getBoundingClientRect();
    const at = mark.getBoundingClientRect();
    return mark.hidden ? null
      : { x: at.left + at.width / 2 - box.left, y: at.top + at.height / 2 - box.top };
  });
