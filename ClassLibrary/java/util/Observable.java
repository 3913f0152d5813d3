package java.util;

/**
 * An object observers can watch. notifyObservers tells them only when setChanged was
 * called since the last notification, the observer added last first, and calls them
 * outside the lock so that they may change the list.
 */
public class Observable {
    private boolean changed;
    private final ArrayList<Observer> observers = new ArrayList<Observer>();

    public Observable() {
    }

    public synchronized void addObserver(Observer o) {
        if (o == null) {
            throw new NullPointerException();
        }
        if (!observers.contains(o)) {
            observers.add(o);
        }
    }

    public synchronized void deleteObserver(Observer o) {
        observers.remove(o);
    }

    public void notifyObservers() {
        notifyObservers(null);
    }

    public void notifyObservers(Object arg) {
        Object[] toTell;
        synchronized (this) {
            if (!changed) {
                return;
            }
            toTell = observers.toArray();
            clearChanged();
        }
        for (int i = toTell.length - 1; i >= 0; i--) {
            ((Observer) toTell[i]).update(this, arg);
        }
    }

    public synchronized void deleteObservers() {
        observers.clear();
    }

    protected synchronized void setChanged() {
        changed = true;
    }

    protected synchronized void clearChanged() {
        changed = false;
    }

    public synchronized boolean hasChanged() {
        return changed;
    }

    public synchronized int countObservers() {
        return observers.size();
    }
}
