// The news pages' half of the page commands: a command is a navigation of a hidden frame, which the app takes
// and cancels.
var newsPage = {
  send: function (command) {
    var frame = document.createElement("iframe");
    frame.style.display = "none";
    frame.src = "NUV_Native://" + command;
    document.body.appendChild(frame);
    setTimeout(function () { frame.remove(); }, 80);
  },
  // Opens another news page in a new screen, with the refresh item.
  open: function (page) { newsPage.send("switchWebView:" + page + ":0"); },
  // Lists the headlines of a column; each opens the detail page.
  list: function (items) {
    var list = document.getElementById("list");
    items.forEach(function (item) {
      var link = document.createElement("a");
      link.href = "javascript:void(0)";
      link.onclick = function () { newsPage.open(item.page || "newsDetail.html"); };
      var title = document.createElement("div");
      title.className = "title";
      title.textContent = item.title;
      var meta = document.createElement("div");
      meta.className = "meta";
      meta.textContent = item.source + "  " + item.time;
      link.appendChild(title);
      link.appendChild(meta);
      list.appendChild(link);
    });
  }
};

// The app's theme after every load: 0 night, 1 day.
window.setF10Theme = function (theme) {
  document.body.className = theme === 0 ? "night" : "";
};
