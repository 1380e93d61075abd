public final class Counter extends AbstractCounter implements Comparable<Counter>, Cloneable {
    private static final long serialVersionUID = 1L;
    private int count = 0;
    protected volatile boolean enabled;

    @Override
    public int compareTo(Counter other) {
        return Integer.compare(count, other.count);
    }

    synchronized void increment(int by, final String reason) throws IllegalStateException {
        if (!enabled) {
            throw new IllegalStateException("disabled: " + reason);
        }
        count += by;
    }

    public <T> List<T> repeat(T item, int times) {
        var items = new ArrayList<T>();
        for (int i = 0; i < times; i++) items.add(item);
        return items;
    }
}

interface Shape {
    double area();
}

enum Colour { RED, GREEN }
