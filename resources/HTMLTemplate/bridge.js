// The page half of the app's message bridge: messages wait in a queue until the app fetches them, which the
// hidden frame's load of the queue address tells it to do.
(function () {
    if (window.NUVBridge) return;
    var queue = [];
    var handlers = {};
    var replies = {};
    var nextId = 1;
    var signal = null;

    function enqueue(message) {
        queue.push(message);
        if (!signal) {
            signal = document.createElement('iframe');
            signal.style.display = 'none';
            document.documentElement.appendChild(signal);
        }
        signal.src = 'nuvbridge://queue';
    }

    window.NUVBridge = {
        callHandler: function (name, data, reply) {
            var message = { handlerName: name, data: data === undefined ? null : data };
            if (typeof reply === 'function') {
                var id = 'page_' + nextId++;
                replies[id] = reply;
                message.callbackId = id;
            }
            enqueue(message);
        },
        registerHandler: function (name, handler) {
            handlers[name] = handler;
        },
        _fetchQueue: function () {
            var text = JSON.stringify(queue);
            queue = [];
            return text;
        },
        _handleMessageFromNative: function (text) {
            var message = JSON.parse(text);
            if (message.responseId) {
                var reply = replies[message.responseId];
                delete replies[message.responseId];
                if (reply) reply(message.responseData);
                return;
            }
            var handler = handlers[message.handlerName];
            if (!handler) return;
            handler(message.data, function (data) {
                if (message.callbackId) enqueue({ responseId: message.callbackId, responseData: data });
            });
        }
    };
})();
