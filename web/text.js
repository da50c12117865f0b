// The rows of a label's text: wrapped at the box's width (at a space where there is one,
// else between characters), each text line starting a row, control characters dropped;
// without a box (boxWidth 0), one row a text line. At most `rows` rows are laid out
// (Infinity: all), so a label whose box shows a few rows costs a few rows however long its
// text is; the rows given are those the whole text would begin with.
// measure(s): the width of s in pixels.
"use strict";

function primerTextRows(text, measure, boxWidth, rows) {
  var out = [];
  var lines = text.split("\n");
  for (var i = 0; i < lines.length && out.length < rows; ++i) {
    var chars = lines[i].replace(/[\u0000-\u001f\u007f]/g, "");
    if (!(boxWidth > 0)) { out.push(chars); continue; }
    var row = [];
    for (var c of chars) {
      if (row.length && measure(row.join("") + c) > boxWidth) {
        var space = row.lastIndexOf(" ");
        var rest = space > 0 && c !== " " ? row.splice(space + 1) : [];
        out.push(row.join("").replace(/ +$/, ""));
        if (out.length >= rows) return out;
        row = rest;
        if (c === " " && !row.length) continue;
      }
      row.push(c);
    }
    out.push(row.join(""));
  }
  return out;
}
