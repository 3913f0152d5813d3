package javax.management;

/** A broadcaster that can also remove one registration (listener, filter, handback) of several. */
public interface NotificationEmitter extends NotificationBroadcaster {
    void removeNotificationListener(NotificationListener listener, NotificationFilter filter, Object handback)
            throws ListenerNotFoundException;
}
