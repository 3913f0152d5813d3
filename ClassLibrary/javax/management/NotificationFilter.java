package javax.management;

/** Decides which notifications a listener receives. */
public interface NotificationFilter extends java.io.Serializable {
    boolean isNotificationEnabled(Notification notification);
}
