// The browser's back (the button, a phone's back gesture, a tablet's edge swipe) as the
// app's back key: the page keeps a history entry of its own on top of where it was opened;
// each time the browser goes back off it, the app gets the back key and the entry is put
// back, so the page is never left this way.
"use strict";

class PrimerBackGesture {
  // onBack(): the app's back key.
  constructor(onBack) {
    this.onBack = onBack;
    this.top = 1;
    this.push();
    window.addEventListener("popstate", (event) => {
      if (event.state && event.state.primer === this.top) return;  // forward onto the top again
      this.onBack();
      this.push();
    });
    // Chromium's back skips entries that a page added before the user touched it, so once
    // the user has, a second entry goes on top; the first stays below, harmless.
    const touched = () => {
      window.removeEventListener("pointerup", touched, true);
      window.removeEventListener("keydown", touched, true);
      this.top = 2;
      this.push();
    };
    window.addEventListener("pointerup", touched, true);
    window.addEventListener("keydown", touched, true);
  }

  push() {
    if (!(history.state && history.state.primer === this.top)) history.pushState({ primer: this.top }, "");
  }
}
